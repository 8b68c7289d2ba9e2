#pragma once
// AES through OpenSSL with PKCS#7 padding, in CBC mode with a 16-byte vector or in ECB mode
// without one; the key's size (16, 24 or 32 bytes) picks AES-128, -192 or -256.
// Threads: any.
#include <optional>
#include <string>
#include <string_view>

namespace AesCipher {

enum class Mode { Cbc, Ecb };

// The encrypted or decrypted bytes; none when a step fails (a wrong padding on decryption).
// Throws std::invalid_argument for a key of another size or a CBC vector that is not 16 bytes,
// std::runtime_error when the cipher cannot start.
std::optional<std::string> Run(bool encrypt, Mode mode, std::string_view input, std::string_view key,
                               std::string_view iv = {});

}  // namespace AesCipher
