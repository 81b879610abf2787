#include "import/nfse/XMLImportISS.h"

#include "platform/kvt/XMLX.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

std::string TXMLImportISS::GetTratamentoCodATV(const std::string& prCodAtv) {
  const std::string& c = prCodAtv;
  if (c.find('.') != std::string::npos) return c;
  switch (c.size()) {
    case 3:
      return "0" + c.substr(0, 1) + "." + c.substr(1, 2);
    case 4:
      return c.substr(0, 2) + "." + c.substr(2, 2);
    case 5:
      return c.substr(0, 2) + "." + c.substr(2, 3);
    case 6:
      return c.substr(0, 2) + "." + c.substr(2, 2) + "." + c.substr(4, 2);
    default:
      return c;
  }
}

TDateTime TXMLImportISS::GetTratamentoData(const std::string& prData) {
  const std::string t = Trim(prData);
  if (t.empty()) return TDateTime();
  int a = 0, m = 0, d = 0;
  TDateTime w;
  const std::string s = t.substr(0, 10);
  if (s.size() < 10 || s[4] != '-' || s[7] != '-' || !TryStrToInt(s.substr(0, 4), a) || !TryStrToInt(s.substr(5, 2), m) ||
      !TryStrToInt(s.substr(8, 2), d) || !TryEncodeDate(a, m, d, w))
    throw EConvertError("'" + t + "' não é uma data válida");
  return w;
}

Currency TXMLImportISS::GetTratamentoValor(const std::string& prValor) {
  const std::string t = Trim(prValor);
  if (t.empty()) return Currency();
  std::string w;
  for (char c : t)
    if (c != ',') w += c;
  Currency v;
  if (!Currency::TryParse(w, v)) throw EConvertError("'" + t + "' não é um valor numérico válido");
  return v;
}

void TXMLImportISS::CarregaTexto(const std::string& prTexto) { Documento().LoadFromText(prTexto); }

void TXMLImportISS::CarregaArquivo(const std::string& prArquivo) { Documento().LoadFromFile(prArquivo); }

TXMLX_Node* TXMLImportISS::Raiz() { return Documento().FNode; }

TXMLX_Node* TXMLImportISS::PesquisaNode(const std::string& prNome, const TXMLX_Node* prNode) {
  if (prNode) return PesquisaNodeDoc(prNode, prNome);
  TXMLX_Node* r = Raiz();
  if (!r) return nullptr;
  if (SameText(r->FTagName, prNome)) return r;
  return PesquisaNodeDoc(r, prNome);
}

std::string TXMLImportISS::GetStringXML(const std::string& prNome, const TXMLX_Node* prNode) {
  const TXMLX_Node* n = prNode ? PesquisaNodeDoc(prNode, prNome) : nullptr;
  return n ? n->FValue : std::string();
}

int64_t TXMLImportISS::GetIntegerXML(const std::string& prNome, const TXMLX_Node* prNode) {
  const std::string t = Trim(GetStringXML(prNome, prNode));
  if (t.empty()) return 0;
  int64_t v = 0;
  if (!TryStrToInt64(t, v)) throw EConvertError("Número inteiro inválido no elemento " + prNome + ": '" + t + "'");
  return v;
}

Currency TXMLImportISS::GetCurrencyXML(const std::string& prNome, const TXMLX_Node* prNode) {
  const std::string t = Trim(GetStringXML(prNome, prNode));
  if (t.empty()) return Currency();
  Currency v;
  if (!Currency::TryParse(t, v)) throw EConvertError("Valor numérico inválido no elemento " + prNome + ": '" + t + "'");
  return v;
}

TDateTime TXMLImportISS::GetDataXML(const std::string& prNome, const TXMLX_Node* prNode) {
  const std::string t = Trim(GetStringXML(prNome, prNode));
  if (t.empty()) return TDateTime();
  try {
    return GetTratamentoData(t);
  } catch (const EConvertError&) {
    throw EConvertError("Data inválida no elemento " + prNome + ": '" + t + "'");
  }
}

std::string TXMLImportISSGovDigital::GetTratamentoCodATV(const std::string& prCodAtv) {
  const std::string w = TXMLImportISS::GetTratamentoCodATV(prCodAtv);
  return w.size() > 5 ? w.substr(w.size() - 5) : w;
}

}  // namespace escrita
