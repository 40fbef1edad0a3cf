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

# vellmora_check_id(VARIABLE REGEX SHAPE): stops the configure step when the value does not have its shape.
function(vellmora_check_id variable regex shape)
  if(NOT "${${variable}}" MATCHES "${regex}")
    message(FATAL_ERROR "${variable} must be ${shape}; it is \"${${variable}}\". "
                        "Pass the value the platform assigned with -D${variable}=...")
  endif()
endfunction()

vellmora_check_id(VELLMORA_AD_MEDIA_ID "^[1-9][0-9][0-9][0-9][0-9][0-9][0-9]$" "a seven-digit number")
vellmora_check_id(VELLMORA_AD_MEDIA_KEY "^[A-Za-z0-9]+$" "64 letters and digits")
string(LENGTH "${VELLMORA_AD_MEDIA_KEY}" media_key_length)
if(NOT media_key_length EQUAL 64)
  message(FATAL_ERROR "VELLMORA_AD_MEDIA_KEY must be 64 letters and digits; it has ${media_key_length} characters. "
                      "Pass the value the platform assigned with -DVELLMORA_AD_MEDIA_KEY=...")
endif()
vellmora_check_id(VELLMORA_PLATFORM_CLIENT_ID "^[a-z0-9]+$" "18 lowercase letters or digits")
string(LENGTH "${VELLMORA_PLATFORM_CLIENT_ID}" client_id_length)
if(NOT client_id_length EQUAL 18)
  message(FATAL_ERROR "VELLMORA_PLATFORM_CLIENT_ID must be 18 lowercase letters or digits; it has "
                      "${client_id_length} characters. Pass the value the platform assigned with "
                      "-DVELLMORA_PLATFORM_CLIENT_ID=...")
endif()
vellmora_check_id(VELLMORA_AD_REWARD_SPACE_ID "^[1-9][0-9][0-9][0-9][0-9][0-9][0-9]$" "a seven-digit number")
vellmora_check_id(VELLMORA_AD_SPLASH_SPACE_ID "^[1-9][0-9][0-9][0-9][0-9][0-9][0-9]$" "a seven-digit number")

# The ids reach the code through a generated header of the build tree, so changing one rebuilds one file.
configure_file("${CMAKE_CURRENT_LIST_DIR}/platform_ids.h.in" "${CMAKE_BINARY_DIR}/generated/platform_ids.h"
               @ONLY)
