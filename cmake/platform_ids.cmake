# The identifiers the advertising and login platforms assigned to the game. They are build settings, not part
# of the repository: the defaults are placeholders of the right shape that the local stand-in services accept.
# A store build passes the real ones, e.g. cmake -DVELLMORA_AD_MEDIA_KEY=... (keep them in a local cache or CI
# secret, never in a committed file).

set(VELLMORA_AD_MEDIA_ID "1000001" CACHE STRING "Advertising platform media id (seven digits)")
set(VELLMORA_AD_MEDIA_KEY "LocalStandInMediaKey00000000000000000000000000000000000000000000" CACHE STRING
    "Advertising platform media key (64 letters and digits)")
set(VELLMORA_PLATFORM_CLIENT_ID "localstandinclient" CACHE STRING
    "Store platform client id, shared by ads and login (18 lowercase letters or digits)")
set(VELLMORA_AD_REWARD_SPACE_ID "1000002" CACHE STRING "Reward-video placement id (seven digits)")
set(VELLMORA_AD_SPLASH_SPACE_ID "1000003" CACHE STRING "Splash placement id (seven digits)")

include("${CMAKE_CURRENT_LIST_DIR}/platform_ids_check.cmake")

# The ids reach the code through a generated header of the build tree, so changing one rebuilds one file.
configure_file("${CMAKE_CURRENT_LIST_DIR}/platform_ids.h.in" "${CMAKE_BINARY_DIR}/generated/platform_ids.h"
               @ONLY)
