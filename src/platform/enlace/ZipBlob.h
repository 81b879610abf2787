#pragma once
// The compressed form of the documents kept in blob columns (the EFD-Reinf returns of
// OKA_REINF_EVT.BDXML): deflate with the zlib header, as the event controller writes them.

#include <cstddef>
#include <string>
#include <string_view>

namespace escrita {

// Largest text a stored document may unpack to; a blob that unpacks to more is refused.
constexpr size_t cTamanhoMaximoBlobDescompactado = 32u * 1024u * 1024u;

std::string ZipBlob(std::string_view prTexto);
// The text of a compressed blob (zlib header, or raw deflate). An empty blob gives empty text.
// Raises Exception when the blob is not compressed data or unpacks beyond prLimite.
std::string UnZipBlob(std::string_view prBlob, size_t prLimite = cTamanhoMaximoBlobDescompactado);

}  // namespace escrita
