#include "platform/enlace/StringListWriter.h"

#include <fstream>
#include <ostream>

#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace {

bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

TStringListWriter::TStringListWriter(TComponent* prOwner, TTextEncoding prEncoding)
    : TComponent(prOwner), FEncoding(prEncoding) {}

int TStringListWriter::Add(std::string_view prLinha) {
  FDados += EncodeText(prLinha, FEncoding);
  FFins.push_back(FDados.size());
  return Count() - 1;
}

void TStringListWriter::AddStrings(const TStringListWriter& prOrigem) {
  if (&prOrigem == this) {
    const std::string wCopia = FDados;
    const std::vector<size_t> wFins = FFins;
    for (size_t wFim : wFins) FFins.push_back(wFim + wCopia.size());
    FDados += wCopia;
    return;
  }
  const bool wMesmoCodigo = prOrigem.FEncoding == FEncoding ||
                            ((prOrigem.FEncoding == teAuto || prOrigem.FEncoding == teUTF8) &&
                             (FEncoding == teAuto || FEncoding == teUTF8));
  for (int i = 0; i < prOrigem.Count(); ++i) {
    std::string_view wLinha = prOrigem.Strings(i);
    if (wMesmoCodigo) {
      FDados += wLinha;
      FFins.push_back(FDados.size());
    } else {
      Add(DecodeText(wLinha, prOrigem.FEncoding == teAuto ? teUTF8 : prOrigem.FEncoding));
    }
  }
}

void TStringListWriter::Add_StringList(const TStrings& prOrigem) {
  for (int i = 0; i < prOrigem.Count(); ++i) Add(prOrigem.Strings(i));
}

void TStringListWriter::Clear() {
  FDados.clear();
  FDados.shrink_to_fit();
  FFins.clear();
  FFins.shrink_to_fit();
}

std::string_view TStringListWriter::Strings(int prIndex) const {
  if (prIndex < 0 || prIndex >= Count())
    throw Exception("Índice da lista fora dos limites (" + std::to_string(prIndex) + ")");
  size_t wInicio = prIndex == 0 ? 0 : FFins[static_cast<size_t>(prIndex) - 1];
  return std::string_view(FDados).substr(wInicio, FFins[static_cast<size_t>(prIndex)] - wInicio);
}

void TStringListWriter::WriteTo(std::ostream& prStream) const {
  for (int i = 0; i < Count(); ++i) {
    std::string_view wLinha = Strings(i);
    if (!FMantemEspacos)
      while (!wLinha.empty() && IsBlank(wLinha.back())) wLinha.remove_suffix(1);
    prStream.write(wLinha.data(), static_cast<std::streamsize>(wLinha.size()));
    prStream.write(FQuebraLinha.data(), static_cast<std::streamsize>(FQuebraLinha.size()));
  }
}

void TStringListWriter::SaveToFile(const std::string& prFileName) {
  std::ofstream wArquivo(prFileName, std::ios::binary | std::ios::trunc);
  if (!wArquivo) throw Exception("Não foi possível criar o arquivo \"" + prFileName + "\"");
  WriteTo(wArquivo);
  wArquivo.close();
  if (!wArquivo) throw Exception("Erro ao gravar o arquivo \"" + prFileName + "\"");
  Clear();
}

void TStringListWriter::SaveToStream(std::ostream& prStream) {
  WriteTo(prStream);
  Clear();
}

}  // namespace escrita
