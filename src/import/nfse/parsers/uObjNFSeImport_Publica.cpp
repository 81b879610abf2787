#include "import/nfse/parsers/uObjNFSeImport_Publica.h"

#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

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
