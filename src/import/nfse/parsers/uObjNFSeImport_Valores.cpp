#include "import/nfse/parsers/uObjNFSeImport_Valores.h"

#include "platform/kvt/XMLDocumento_KVT.h"
#include "platform/kvt/XMLX.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/enlace/Funcoes_Unificado.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uObjNFSeImport_Valores_ {

// A decimal with the comma as separator; 0 when the text is not a number.
Currency ConverteVirgula(const std::string& prTexto) {
  if (prTexto.find('.') != std::string::npos) return Currency();
  Currency w;
  return LeValorArquivo(prTexto, w) == lvValido ? w : Currency();
}

Currency AliquotaValores(const std::string& prTexto) {
  Currency w = ConverteVirgula(StringReplace(prTexto, ".", ",", {rfReplaceAll}));
  if (prTexto.find('.') == std::string::npos && Length(prTexto) > 1) w = w / Currency(100);
  return w;
}

}  // namespace uObjNFSeImport_Valores_

using namespace uObjNFSeImport_Valores_;

Currency fValorTextoNFSe(const std::string& prCampo, const std::string& prTexto) {
  return LeValorCampo(prCampo, prTexto, cNumeroQualquer);
}

Currency fValorXMLXNFSe(const TXMLX_Node* prNode, std::string_view prNome, bool prFilho) {
  if (!prNode) return Currency();
  return fValorTextoNFSe(std::string(prNome),
                         prFilho ? prNode->GetNodeValueByName_Str(prNome) : prNode->GetFirstNodeValueByName_Str(prNome));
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

Currency fExtendedXMLAbrasf(const TXMLX_Node* prNode, std::string_view prNome, bool prAliquota) {
  return fExtendedTextoAbrasf(fStringXML(prNode, prNome, ""), prAliquota);
}

Currency fExtendedTextoAbrasf(const std::string& prTexto, bool prAliquota) {
  return prAliquota ? AliquotaValores(prTexto) : ConverteVirgula(StringReplace(prTexto, ".", ",", {rfReplaceAll}));
}

Currency fExtendedXMLNFSeBrasil(const TXMLX_Node* prNode, std::string_view prNome, bool prAliquota) {
  const std::string w = fStringXML(prNode, prNome, "");
  if (prAliquota) return AliquotaValores(w);
  return ConverteVirgula(StringReplace(Copy(w, 4), ".", "", {rfReplaceAll}));
}

Currency fExtendedXMLXAbrasf(const TXMLX_Node* prNode, std::string_view prNome, bool prAliquota) {
  const std::string w = prNode ? prNode->GetNodeValueByName_Str(prNome) : std::string();
  if (prAliquota) return AliquotaValores(w);
  if (w.find(',') != std::string::npos) return ConverteVirgula(StringReplace(w, ".", "", {rfReplaceAll}));
  return ConverteVirgula(StringReplace(w, ".", ",", {rfReplaceAll}));
}

std::string fStringXML_NSFE(const TXMLX_Node* prNode, std::string_view prNome) {
  return StringReplace(fStringXML(prNode, prNome, ""), "@@e@@", "&", {rfReplaceAll});
}

Currency fValorCampoNFSe(const std::string& prCampo, const std::string& prTexto) {
  return LeValorCampo(prCampo, prTexto, cNumeroQualquer);
}

Currency fValorMilharNFSe(const std::string& prCampo, const std::string& prTexto) {
  return LeValorCampo(prCampo, prTexto, cNumeroQualquerMilhar);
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

Currency fValorNFSeBrasil(const std::string& prCampo, const std::string& prTexto) {
  std::string w = prTexto;
  if (w.find("R$") != std::string::npos)
    w = StringReplace(StringReplace(w, "R$", "", {rfReplaceAll}), ".", "", {rfReplaceAll});
  else
    w = StringReplace(w, ".", ",", {rfReplaceAll});
  w = Trim(w);
  if (w.empty()) return Currency();
  Currency c;
  const TLeituraValor r = LeValorArquivo(w, c);
  if (r != lvValido) throw ECampoNFSe(prCampo, prTexto, MotivoCampoRecusado(r, prCampo, prTexto));
  return c;
}

Currency fValorItemFloripa(const std::string& prCampo, const std::string& prTexto) {
  std::string w = Trim(prTexto);
  if (w.empty()) return Currency();
  if (w.find('.') != std::string::npos) w = StringReplace(w + "0", ".", ",", {rfReplaceAll});
  Currency c;
  const TLeituraValor r = LeValorArquivo(w, c);
  if (r != lvValido) throw ECampoNFSe(prCampo, prTexto, MotivoCampoRecusado(r, prCampo, prTexto));
  return c;
}

std::string fDataAnoPrimeiroNFSe(const std::string& t) { return Copy(t, 1, 4) + Copy(t, 6, 2) + Copy(t, 9, 2); }

std::string fDataDiaPrimeiroNFSe(const std::string& t) {
  const std::string d = SoNumeros(Copy(t, 1, 10));
  return d.size() == 8 ? GetStringToDataDWKVT(d, 2, 0) : std::string();
}

std::string fDecodificaUtf8NFSe(const std::string& prTexto) {
  const std::string w = Utf8ToWin1252(prTexto);
  return w != prTexto && IsValidUtf8(w) ? w : prTexto;
}

}  // namespace escrita
