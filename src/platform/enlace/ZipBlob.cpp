#include "platform/enlace/ZipBlob.h"

#include <zlib.h>

#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace ZipBlob_ {

// Inflates with the given window bits; false when the data is not of that form.
bool Inflate(std::string_view prBlob, int prBits, size_t prLimite, std::string& prTexto) {
  z_stream z{};
  if (inflateInit2(&z, prBits) != Z_OK) throw Exception("Não foi possível preparar a descompactação.");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(prBlob.data()));
  z.avail_in = static_cast<uInt>(prBlob.size());
  prTexto.clear();
  char wBloco[16384];
  int r = Z_OK;
  while (r != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(wBloco);
    z.avail_out = sizeof wBloco;
    r = inflate(&z, Z_NO_FLUSH);
    if (r != Z_OK && r != Z_STREAM_END) {
      inflateEnd(&z);
      return false;
    }
    prTexto.append(wBloco, sizeof wBloco - z.avail_out);
    if (prTexto.size() > prLimite) {
      inflateEnd(&z);
      throw Exception("Documento compactado maior que o limite de " + std::to_string(prLimite / (1024 * 1024)) +
                      " MB depois de descompactado.");
    }
    if (r == Z_OK && z.avail_in == 0 && z.avail_out != 0) {  // truncated data
      inflateEnd(&z);
      return false;
    }
  }
  inflateEnd(&z);
  return true;
}

}  // namespace ZipBlob_

std::string ZipBlob(std::string_view prTexto) {
  uLongf wTam = compressBound(static_cast<uLong>(prTexto.size()));
  std::string w(wTam, '\0');
  if (compress2(reinterpret_cast<Bytef*>(w.data()), &wTam, reinterpret_cast<const Bytef*>(prTexto.data()),
                static_cast<uLong>(prTexto.size()), Z_BEST_COMPRESSION) != Z_OK)
    throw Exception("Não foi possível compactar o documento.");
  w.resize(wTam);
  return w;
}

std::string UnZipBlob(std::string_view prBlob, size_t prLimite) {
  if (prBlob.empty()) return {};
  std::string w;
  if (ZipBlob_::Inflate(prBlob, 15, prLimite, w)) return w;
  if (ZipBlob_::Inflate(prBlob, -15, prLimite, w)) return w;
  throw Exception("Documento guardado não está compactado ou está corrompido.");
}

}  // namespace escrita
