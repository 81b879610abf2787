/*
 * Merges imported header records into one entry per company and key, and writes the base columns
 * of an entry row from layout values. A writer resets those values, fills them through the setters
 * and calls SetRegistro, which resolves the participant, refreshes the company switches and then
 * edits or appends the row. The row is not posted here, so further columns can still be written to
 * it. The participant map and the company record are held between calls, so a long import does not
 * query them for each entry.
 */
#include "import/uImportacaoLancamentoPadrao.h"

#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"

namespace escrita {

// ---- TStringListImportacao ------------------------------------------------------------------------

void TStringListImportacao::AddLancamento(const TDadosCabecalhoSLImportacao& prDados) {
  const std::pair<int, int> wChave{prDados.CODEMP, prDados.CHAVE};
  auto it = FIndice.find(wChave);
  if (it == FIndice.end()) {
    // The index holds a position, not a pointer, so it stays right when the vector grows. It is
    // taken before push_back: with two entries listed, the new one gets 2.
    FIndice[wChave] = FItens.size();
    FItens.push_back(prDados);
    return;
  }
  TDadosCabecalhoSLImportacao& d = FItens[it->second];
  // Only these eight amounts are summed; the other fields keep what the first record brought.
  // Values of 100.00 and 50.00 under one key leave a single entry of 150.00.
  d.VALORNOTA += prDados.VALORNOTA;
  d.FUNRURAL += prDados.FUNRURAL;
  d.INSS += prDados.INSS;
  d.ISS += prDados.ISS;
  d.IR += prDados.IR;
  d.CSLL += prDados.CSLL;
  d.COFINS += prDados.COFINS;
  d.PIS += prDados.PIS;
}

// The pointer leads into the vector, so it must not be kept past an AddLancamento that adds an
// entry or past Clear.
const TDadosCabecalhoSLImportacao* TStringListImportacao::Find(int prCodEmp, int prChave) const {
  auto it = FIndice.find({prCodEmp, prChave});
  return it == FIndice.end() ? nullptr : &FItens[it->second];
}

void TStringListImportacao::Clear() {
  FItens.clear();
  FIndice.clear();
}

// ---- TImportacaoLancamentoPadrao ------------------------------------------------------------------

namespace {
// Keeps the digits alone, so "12.345/0001" and "123450001" compare equal; text without digits
// gives an empty string.
std::string uImpLanc_Digitos(const std::string& prTexto) {
  std::string w;
  for (char c : prTexto)
    if (c >= '0' && c <= '9') w += c;
  return w;
}
}  // namespace

TImportacaoLancamentoPadrao::TImportacaoLancamentoPadrao(TComponent* prOwner) : TComponent(prOwner) {}

TImportacaoLancamentoPadrao::~TImportacaoLancamentoPadrao() { FDAOLancPadrao = nullptr; }

void TImportacaoLancamentoPadrao::Notification(TComponent* prComponent, TOperation prOperation) {
  TComponent::Notification(prComponent, prOperation);
  if (prOperation == opRemove && prComponent == FDAOLancPadrao) FDAOLancPadrao = nullptr;
}

// The key sequence, the manager, the participant map and the company record are left as they are,
// so provisional keys go on counting from one record to the next.
void TImportacaoLancamentoPadrao::InicializaVariaveis() {
  FCodEmpLay = -1;
  FCodTerLay = -1;
  FAltCodTerLay = -1;
  FCNPJLay = "#";
  FNomeTerLay = "#";
  FApelidoTerLay = "#";
  FSiglaUFTerLay = "#";
  FCodTerResolvido = -1;
}

// The base finds nothing, so SetRegistro appends even with prEditar until a derived class
// overrides this.
bool TImportacaoLancamentoPadrao::ExisteRegistro() { return false; }

int TImportacaoLancamentoPadrao::ParticipantePorCNPJ(const std::string& prCNPJ) {
  const std::string wDigitos = uImpLanc_Digitos(prCNPJ);
  if (wDigitos.empty() || !FDAOLancPadrao) return -1;
  if (!FParticipantesCarregados) {
    // The registered participants with a CNPJ or CPF, by its digits (the lowest code of a repeated one).
    for (auto& l : FDAOLancPadrao->Conexao().ConsultaSQL(
             "SELECT BDCODTER, BDCGCTER FROM TTERCEIRO WHERE BDCGCTER IS NOT NULL ORDER BY BDCODTER")) {
      const std::string d = uImpLanc_Digitos(l[1].AsString());
      if (!d.empty() && !FParticipantesCNPJ.count(d)) FParticipantesCNPJ[d] = static_cast<int>(l[0].AsInt64Def());
    }
    // Set only after the whole loop: if the query throws, the next call reads the participants
    // again.
    FParticipantesCarregados = true;
  }
  auto it = FParticipantesCNPJ.find(wDigitos);
  return it == FParticipantesCNPJ.end() ? -1 : it->second;
}

const TEmpresaImportacao& TImportacaoLancamentoPadrao::GetDadosEmpresa() {
  // A record already held for this company is returned without a query, including one handed in by
  // SetDadosEmpresa.
  if (FCodEmpLay < 0 || FEmpresa.CodEmp == FCodEmpLay || !FDAOLancPadrao) return FEmpresa;
  TTextoSQL w(
      "SELECT BDLANCAPARCELAAUTO, BDRETPARCSLL, BDRETPARISSQN, BDRETPARIRRF, BDRETPARCOFINS, BDRETPARPIS, "
      "BDNAOVALIDACONTRATO FROM TEMPRESAS WHERE BDCODEMP = ");
  w << FCodEmpLay;
  auto l = FDAOLancPadrao->Conexao().ConsultaSQL(w.Texto());
  // Starting from the defaults, a company without a row gets all switches off, and its code is
  // still kept so it is not queried again.
  TEmpresaImportacao e;
  e.CodEmp = FCodEmpLay;
  if (!l.empty()) {
    // The index follows the column order of the SELECT above; null counts as off.
    auto b = [&](size_t i) { return !l[0][i].IsNull() && UpperCase(Trim(l[0][i].AsString())) == "TRUE"; };
    e.LANCAPARCELAAUTO = b(0);
    e.RETPARCSLL = b(1);
    e.RETPARISSQN = b(2);
    e.RETPARIRRF = b(3);
    e.RETPARCOFINS = b(4);
    e.RETPARPIS = b(5);
    e.NAOVALIDACONTRATO = b(6);
  }
  FEmpresa = e;
  return FEmpresa;
}

void TImportacaoLancamentoPadrao::SetRegistro(bool /*prSegundaPassada*/, bool prEditar) {
  TDAOFactory* d = FDAOLancPadrao;
  if (!d) throw Exception("Programador: o DAO do lançamento não foi definido na classe de importação.");
  // A code above zero wins without any CNPJ lookup. Code 0 or -1 with a CNPJ given goes to the
  // map, and with "#" the result is -1.
  FCodTerResolvido = FCodTerLay > 0 ? FCodTerLay : (FCNPJLay != "#" ? ParticipantePorCNPJ(FCNPJLay) : -1);
  GetDadosEmpresa();
  if (prEditar && ExisteRegistro()) {
    d->Edit();
  } else {
    d->Append();
    // A provisional key of the import; the server's keys replace it after the review.
    d->FieldByName("BDCHAVE").SetAsInteger(++FChaveSeq);
  }
  if (FCodEmpLay >= 0) d->FieldByName("BDCODEMP").SetAsInteger(FCodEmpLay);
  if (FCodTerResolvido > 0) d->FieldByName("BDCODTER").SetAsInteger(FCodTerResolvido);
  // "#" leaves the column untouched, while an empty text is written. Columns the manager does not
  // have are skipped, which lets the CNPJ go out under two names below.
  auto wTexto = [&](const char* prCampo, const std::string& prValor) {
    if (prValor == "#") return;
    if (TField* f = d->FindField(prCampo)) f->SetAsString(prValor);
  };
  wTexto("BDNOMETER", FNomeTerLay);
  wTexto("BDAPELIDOTER", FApelidoTerLay);
  wTexto("BDSIGLAUFTER", FSiglaUFTerLay);
  wTexto("BDCNPJ", FCNPJLay);
  wTexto("BDCNPJTER", FCNPJLay);
  if (FAltCodTerLay >= 0)
    if (TField* f = d->FindField("BDALTCODTER")) f->SetAsInteger(FAltCodTerLay);
}

}  // namespace escrita
