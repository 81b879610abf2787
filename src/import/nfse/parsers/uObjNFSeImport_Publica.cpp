#include "import/nfse/parsers/uObjNFSeImport_Publica.h"

#include "import/nfse/parsers/uObjNFSeImport_Valores.h"

#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uObjNFSeImport_Publica_ {
// How the layout writes its amounts: "1234.56", a decimal comma also read, no grouping.
constexpr TFormaNumero cNumeroPublica = cNumeroQualquer;
}  // namespace uObjNFSeImport_Publica_
using uObjNFSeImport_Publica_::cNumeroPublica;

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

void TObjNFSeImport_Publica::pComplementaItajai(TXMLX_Node* prNFSe, TListaNotasNFSe& /*prNotas*/, TNF_SERV& prNota,
                                                TListaNotasNFSe& /*prCanceladas*/, TListaPessoasNFSe& /*prPessoas*/) {
  prNota.wTipoNotaITJ = "Normal";
  prNota.wTipoItem = "N";
  prNota.wTributacaoNF2 = "0";
  prNota.wCFOP_StaMaria = wNatOp;
  TXMLX_Node* w = prNFSe;
  if (w && UpperCase(w->FTagName) != "INFNFSE") w = w->GetChildByName("InfNfse");
  if (!w) return;
  auto Txt = [](const TXMLX_Node* n, std::string_view c) {
    const TXMLX_Node* f = n ? n->GetChildByName(c) : nullptr;
    return f ? Trim(f->FValue) : std::string();
  };
  const std::string wNumero = Txt(w, "Numero");
  prNota.wNrDocInicial = prNota.wNrDocFinal = wNumero.size() > 9 ? wNumero.substr(wNumero.size() - 9) : wNumero;
  prNota.wSerie = "A1";
  if (const TXMLX_Node* S = w->GetChildByName("Servico"))
    if (const TXMLX_Node* V = S->GetChildByName("Valores")) {
      int wRetido = 0;
      if (TryStrToInt(Txt(V, "IssRetido"), wRetido) && wRetido == 1)
        prNota.wVlrISSRet = LeValorCampo("ValorIssRetido", Txt(V, "ValorIssRetido"), cNumeroPublica);
    }
  prNota.wCST = Txt(w, "NaturezaOperacao");
  // The reader hands the "InfNfse" over: its "CompNfse" is the parent of its "Nfse" (or of the
  // element given, when that is the "Nfse").
  const TXMLX_Node* wComp = prNFSe->FParentNode;
  if (wComp && wComp->FTagName != "CompNfse") wComp = wComp->FParentNode;
  if (wComp && wComp->FTagName == "CompNfse")
    if (const TXMLX_Node* c = wComp->GetChildByName("NfseCancelamento"))
      if (const TXMLX_Node* f = c->GetChildByName("Confirmacao")) {
        prNota.wDtAnulacao = SoNumeros(Copy(Txt(f, "DataHoraCancelamento"), 1, 10));
        prNota.wTipoNotaITJ = "Cancelada";
      }
}

void TObjNFSeImport_DeissAbrasf::pComplementaDeiss(TXMLX_Node* /*prNFSe*/, TListaNotasNFSe& /*prNotas*/,
                                                   TNF_SERV& prNota, TListaNotasNFSe& /*prCanceladas*/,
                                                   TListaPessoasNFSe& /*prPessoas*/) {
  prNota.wTipoJoinv = wTipo;
  prNota.wTipoRecolhimento = wTipoRecolhimento;
  prNota.wESpecie = wEspecie;
}

}  // namespace escrita

namespace escrita::uObjNFSeImport_Publica_ {
const bool gRegistro = (RegisterComponentClass<TObjNFSeImport_Publica>(), true);
}  // namespace escrita::uObjNFSeImport_Publica_
