#include "import/nfse/parsers/uObjNFSeImport_Publica.h"

#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

TObjNFSeImport_Publica::TObjNFSeImport_Publica(TComponent* prOwner) : TObjNFSEImport_Abrasf(prOwner) {
  FListaNodes = {"CompDir", "Dir"};
}

bool TObjNFSeImport_Publica::fReconheceArquivo(std::string_view t) {
  for (const TAssinaturaLeiauteNFSe& a : AssinaturasLeiauteNFSe())
    if (a.Leiaute == tnfse_Publica && t.find(a.Texto) != std::string_view::npos) return true;
  return false;
}

void TObjNFSeImport_Publica::pComplementaPublica(TXMLX_Node* prNFSe, TListaNotasNFSe& /*prNotas*/, TNF_SERV& prNota,
                                                 TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& /*prPessoas*/) {
  const TXMLX_Node* w = prNFSe;
  if (w && UpperCase(w->FTagName) != "INFNFSE") w = w->GetChildByName("InfNfse");
  if (!w) return;
  const TXMLX_Node* p = w->GetFirstNodeName("Parcelas");
  if (!p) return;
  prNota.wCondicao = Trim(p->GetFirstNodeValueByName_Str("Condicao")) == "3" ? "P" : "V";
}

}  // namespace escrita

namespace escrita::uObjNFSeImport_Publica_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Publica>(), true);
}  // namespace escrita::uObjNFSeImport_Publica_
