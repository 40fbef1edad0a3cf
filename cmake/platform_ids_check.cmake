# The documented shapes of the platform ids: stops with an error naming the id and its shape when one does not
# fit. Included by platform_ids.cmake at configure time; the tests also run it on its own with
# cmake -DVELLMORA_AD_MEDIA_ID=... (every id given) -P platform_ids_check.cmake.

# vellmora_check_id(VARIABLE REGEX SHAPE [SECRET]): stops the configure step when the value does not have its
# shape. A SECRET value is never repeated in the message (configure logs end up in CI logs).
function(vellmora_check_id variable regex shape)
  if(NOT "${${variable}}" MATCHES "${regex}")
    if(ARGC GREATER 3 AND "${ARGV3}" STREQUAL "SECRET")
      string(LENGTH "${${variable}}" length)
      set(given "${length} characters")
    else()
      set(given "\"${${variable}}\"")
    endif()
    message(FATAL_ERROR "${variable} must be ${shape}; it is ${given}. "
                        "Pass the value the platform assigned with -D${variable}=...")
  endif()
endfunction()

vellmora_check_id(VELLMORA_AD_MEDIA_ID "^[1-9][0-9][0-9][0-9][0-9][0-9][0-9]$" "a seven-digit number")
vellmora_check_id(VELLMORA_AD_MEDIA_KEY "^[A-Za-z0-9]+$" "64 letters and digits" SECRET)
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
