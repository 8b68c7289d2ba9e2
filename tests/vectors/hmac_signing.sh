#!/bin/sh
# Signatures of signed requests, from the openssl tool: key text + session id as the HMAC key,
# the parameters concatenated + the player's UUID as the message. Prints "key|message|signature".
set -e
sign() { printf '%s|%s|%s\n' "$1" "$2" "$(printf '%s' "$2" | openssl dgst -sha256 -hmac "$1" -binary | base64)"; }
sign "k3y69" "ab1u-1"       # key text "k3y", session 69, params a b 1, UUID u-1
sign "69" "ab1u-1"          # no key setting: the session id alone
sign "69" "123u-1"          # "#i" with 1%2 and 3: the '%' removed
sign "69" "u-1"             # no parameters: the empty text + the UUID
