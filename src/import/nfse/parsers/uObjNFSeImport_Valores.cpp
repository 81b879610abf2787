#include "import/nfse/parsers/uObjNFSeImport_Valores.h"

#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_Valores_ {

std::string TextoElemento(const TXMLX_Node* prNode, std::string_view prNome, TBuscaElemento prBusca) {
  if (!prNode) return {};
  switch (prBusca) {
    case beFilho: return prNode->GetNodeValueByName_Str(prNome);
    case beNomeCompleto: return fStringXML(prNode, prNome);
    case beNomeLocal: break;
  }
  return prNode->GetFirstNodeValueByName_Str(prNome);
}

}  // namespace uObjNFSeImport_Valores_

using namespace uObjNFSeImport_Valores_;

Currency fValorElementoNFSe(const TXMLX_Node* prNode, std::string_view prNome, const TFormaNumero& prForma,
                            TBuscaElemento prBusca) {
  return LeValorCampo(prNome, TextoElemento(prNode, prNome, prBusca), prForma);
}

Currency fAliquotaElementoNFSe(const TXMLX_Node* prNode, std::string_view prNome, const TFormaNumero& prForma,
                               TFormaAliquota prAliquota, TBuscaElemento prBusca) {
  return LeAliquotaCampo(prNome, TextoElemento(prNode, prNome, prBusca), prForma, prAliquota);
}

std::string fTrataCodAtv(const std::string& prCodAtv, TMaskCodAtvMun prMask, bool prColocarPonto) {
  if (prCodAtv.empty()) return {};
  const std::string& c = prCodAtv;
  const bool wPonto = c.find('.') != std::string::npos;
  if (prMask == tmX_XX) {
    if (!wPonto && prColocarPonto) {
      if (Length(c) == 4 && c[0] != '0') return Copy(c, 1, 2) + "." + Copy(c, 3, 2);
      if (c[0] == '0') return Copy(c, 2, 1) + "." + Copy(c, 3, 2);
      return Copy(c, 1, 1) + "." + Copy(c, 2, 2);
    }
    return c[0] == '0' && Length(c) > 1 ? Copy(c, 2) : c;
  }
  if (wPonto) {
    const int p = Pos(".", c);
    return p == 3 || p == 4 ? c : "0" + c;
  }
  const std::string w = Trim(c);
  if (Length(w) == 3) return "0" + Copy(w, 1, 1) + "." + Copy(w, 2, 2);
  return Copy(w, 1, 2) + "." + RightStr(w, 2);
}

std::string fStringXML_NSFE(const TXMLX_Node* prNode, std::string_view prNome) {
  return StringReplace(fStringXML(prNode, prNome, ""), "@@e@@", "&", {rfReplaceAll});
}

void pSituacaoNFSe(TNF_SERV& n, bool prCancelada) {
  n.wSITDOCSPED = prCancelada ? 2 : 0;
  n.wSitTrib = n.wSitDocumento = prCancelada ? "C" : "N";
  n.wSitucaoSped = prCancelada ? "02" : "00";
  n.wTipoNFGISS = prCancelada ? "2" : "1";
}

void pSaldoBaseNFSe(TNF_SERV& n, bool prLancarIsentas, bool prCortaBase) {
  if (prCortaBase && n.wBaseISSQN > n.wVlrContabil) n.wBaseISSQN = n.wVlrContabil;
  if (n.wVlrContabil > Currency() && n.wVlrContabil != n.wBaseISSQN) {
    const Currency d = n.wVlrContabil - n.wBaseISSQN;
    (prLancarIsentas ? n.wVlrIsentas : n.wVlrOutras) = d;
    n.wReducISSQN = RoundCurrency(d * Currency(100) / n.wVlrContabil, 4);
  }
}

std::string fDecodificaUtf8NFSe(const std::string& prTexto) {
  const std::string w = Utf8ToWin1252(prTexto);
  return w != prTexto && IsValidUtf8(w) ? w : prTexto;
}

}  // namespace escrita
