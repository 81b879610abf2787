// The loop of the layouts that read their files themselves (uObjNFSeImport_DocumentosProprios.h):
// each entry loaded on its own, in its declared encoding or the layout's, with its failure line.

#include <algorithm>
#include "import/nfse/uMensagensNFSe.h"
#include <filesystem>

#include "import/nfse/parsers/uObjNFSeImport_DocumentosProprios.h"
#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Documentos_ {

constexpr const char* cConteudoDocumentos = "PULVOKVT";

// Whether the text opens with an XML declaration that names its encoding.
bool DeclaraEncoding(std::string_view prTexto) {
  size_t i = prTexto.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  i = prTexto.find_first_not_of(" \t\r\n", i);
  if (i == std::string_view::npos || prTexto.compare(i, 5, "<?xml") != 0) return false;
  const size_t f = prTexto.find("?>", i);
  return f != std::string_view::npos && prTexto.substr(i, f - i).find("encoding") != std::string_view::npos;
}

}  // namespace uObjNFSeImport_Documentos_

using namespace uObjNFSeImport_Documentos_;

std::vector<std::string> TObjNFSeImportDocumentos::EntradasLista() const {
  std::vector<std::string> w;
  if (FListArqs)
    for (const TArquivoNFSe& a : *FListArqs) w.push_back(a.FTexto);
  return w;
}

void TObjNFSeImportDocumentos::CarregaDocumento(TXMLX_Doc& prDoc, const std::string& prEntrada,
                                                TTextEncoding prEncoding) const {
  if (FTrazConteudoArquivo) {
    prDoc.LoadFromText(prEntrada);
    return;
  }
  std::error_code e;
  const auto wTamanho = std::filesystem::file_size(prEntrada, e);
  if (e) throw Exception("(arquivo não encontrado ou ilegível)");
  if (wTamanho > GetTamanhoMaximoArquivo())
    throw Exception("(arquivo de " + std::to_string(wTamanho) + " bytes, acima do limite de " +
                    std::to_string(GetTamanhoMaximoArquivo()) + " bytes)");
  const std::string wBytes = ReadFileBytes(prEntrada);
  if (DeclaraEncoding(wBytes)) {
    prDoc.LoadFromFile(prEntrada);
    return;
  }
  // No declaration: UTF-8 when the bytes are UTF-8, else the layout's encoding.
  prDoc.LoadFromText(HasUtf8Bom(wBytes) || IsValidUtf8(wBytes) ? wBytes : DecodeText(wBytes, prEncoding));
}

void TObjNFSeImportDocumentos::LeDocumentos(const std::vector<std::string>& prEntradas, TTextEncoding prEncoding,
                                            const TLeDocumento& prLe) {
  for (const std::string& wEntrada : prEntradas) {
    SetArquivoAtual(FTrazConteudoArquivo ? std::string(cConteudoDocumentos) : wEntrada);
    FNotasNoArquivo = 0;
    FQtdNFSeArq = 0;
    try {
      TXMLX_Doc wDoc;
      CarregaDocumento(wDoc, wEntrada, prEncoding);
      if (!wDoc.Active()) continue;
      prLe(wDoc, wEntrada);
    } catch (const std::exception& e) {
      AddErroArquivo(e.what(), wEntrada);
    }
  }
}

void TObjNFSeImportDocumentos::AddArquivoOutraEmpresa(const std::string& prEntrada) {
  SetArquivoAtual(FTrazConteudoArquivo ? std::string(cConteudoDocumentos) : prEntrada);
  const std::string m = MsgArquivoLidoNaoPertenceNFSe(FArquivoAtual);
  AddMensagemRecusa(m, true);
}

std::string TObjNFSeImportDocumentos::TrechoEntre(const std::string& prTexto, const std::string& prAbre,
                                                  const std::string& prFecha) {
  const size_t i = prTexto.find(prAbre);
  if (i == std::string::npos) return {};
  const size_t f = prTexto.find(prFecha, i + prAbre.size());
  if (f == std::string::npos) return {};
  return prTexto.substr(i, f - i + 1);
}

}  // namespace escrita
