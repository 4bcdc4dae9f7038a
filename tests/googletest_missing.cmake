message(FATAL_ERROR "GoogleTest was not found when the build was configured, so no test was built: "
                    "install it (libgtest-dev on Debian) and configure again.")
