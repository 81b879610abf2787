/*
 * Splits comma-separated lines into fields and offers concrete real-estate importers typed readers
 * and look-ups for them. Execute has CriaDAONodos prepare the target manager, puts each non-blank
 * line into FArrCampos and hands its number to PreencheRegistro, which pulls the values back out
 * by position. The look-ups keep what they find in maps until the next CriaDAONodos, so the
 * pointers they return last for the whole run. A bad field or name is listed and the loop goes on;
 * the review opens however the loop is left.
 */
#include "import/realestate/uImportacaoEmpreendimentoPadraoDBMGR.h"

#include <cmath>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoEmpreendimentoPadraoDBMGR_ {

std::string SemAspas(const std::string& s) {
  std::string w;
  for (char c : s)
    if (c != '"') w += c;
  return w;
}

// The comma-separated fields of a line; a comma between double quotes belongs to its field
// ("1.234,56" quoted is one amount). The quotes stay in the field: the readers remove them.
std::vector<std::string> CamposCSV(const std::string& prLinha) {
  // Starts with one empty field, so a separator only opens the next one: A,"1,5", gives three
  // fields, A, "1,5" and an empty last one.
  std::vector<std::string> w(1);
  bool wAspas = false;
  for (char c : prLinha) {
    // A doubled quote inside a quoted field flips the state twice, so the field goes on.
    if (c == '"') wAspas = !wAspas;
    if (c == ',' && !wAspas) w.emplace_back();
    else w.back() += c;
  }
  return w;
}

std::string DigitosEmpre(const std::string& s) {
  std::string w;
  for (char c : s)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

bool SoDigitosEmp(const std::string& s) { return !s.empty() && DigitosEmpre(s).size() == s.size(); }

// Type and nature codes of the file brought to the two characters the registries hold ("1" is "01").
std::string DoisCaracteres(const std::string& s) {
  const std::string w = Trim(s);
  // The last two characters count when there are more: "103" gives "03". An empty text gives "00",
  // and a field not given arrives as "#" and becomes "0#".
  return w.size() >= 2 ? w.substr(w.size() - 2) : std::string(2 - w.size(), '0') + w;
}

}  // namespace uImportacaoEmpreendimentoPadraoDBMGR_

using namespace uImportacaoEmpreendimentoPadraoDBMGR_;

TImportacaoEmpreendimentoPadraoMGR::~TImportacaoEmpreendimentoPadraoMGR() = default;

bool TImportacaoEmpreendimentoPadraoMGR::Inicializa() {
  TImportacao_Empresa_DataIniFim_MGR::Inicializa();
  FDAO = nullptr;
  return true;
}

// A concrete importer calls this first and creates its manager afterwards, because the manager of
// the previous run is deleted here. Emptying the maps also ends the life of the pointers the
// look-ups returned, so none may be kept from one run to the next.
void TImportacaoEmpreendimentoPadraoMGR::CriaDAONodos() {
  TImportacao_Empresa_DataIniFim_MGR::CriaDAONodos();
  delete FDAO;
  FDAO = nullptr;
  FListaEmpre.clear();
  FListaUnidImob.clear();
  FListaTer.clear();
  FListaLanOperImob.clear();
}

void TImportacaoEmpreendimentoPadraoMGR::Execute() {
  TImportacao_Empresa_DataIniFim_MGR::Execute();
  FListaOrdemSeq.clear();
  CriaDAONodos();
  // Its destructor opens the review on every way out of the inner block: end of file, cancelling
  // or an exception from PreencheRegistro.
  struct TRevisaoAoSair {
    TImportacaoEmpreendimentoPadraoMGR* Dono;
    ~TRevisaoAoSair() {
      Dono->FListaOrdemSeq.clear();
      // An exception leaving a destructor would end the program, so whatever the review raises
      // stops here.
      try {
        Dono->ChamaProcessoTreeView();
      } catch (...) {
        // The line's failure is the one that reaches the caller.
      }
    }
  };
  int wSeq = 0;
  {
    TRevisaoAoSair wRevisao{this};
    for (int i = 0; i < FSLArquivo.Count(); ++i) {
      // Rows staged before the cancel stay and still go to the review.
      if (Cancelado()) break;
      const std::string& wLinha = FSLArquivo[i];
      if (Trim(wLinha).empty()) continue;
      FArrCampos = CamposCSV(wLinha);
      // Cleared per line; otherwise one bad field would make the importer drop the lines after it
      // too.
      FLinhaComErro = false;
      // Set before PreencheRegistro because ErroLinha prints it. If the second line of the file is
      // blank, the third one is number 2.
      FLinhaAtual = ++wSeq;
      PreencheRegistro(wSeq);
    }
  }
}

void TImportacaoEmpreendimentoPadraoMGR::ChamaProcessoTreeView() {
  if (!FDAO || FDAO->IsEmpty()) {
    DlgInfOk("Não há dados a serem importados!");
    return;
  }
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoEmpreendimentoPadraoTreeView", Owner(), {FDAO},
                                              {TObjetoTela(FDAO), TObjetoTela(GetInconsistencias())}, FDAO);
}

void TImportacaoEmpreendimentoPadraoMGR::ErroLinha(const std::string& prMensagem) {
  // Raised even when there is no list to write to, so the importer still learns that the line is
  // bad.
  FLinhaComErro = true;
  if (GetInconsistencias())
    GetInconsistencias()->Add_Erro("Linha " + std::to_string(FLinhaAtual) + ": " + prMensagem);
}

// Only lists the refusal and leaves FLinhaComErro as it was, so the caller has to abandon the line
// itself, for instance on the nullptr of the two methods below.
void TImportacaoEmpreendimentoPadraoMGR::Recusa(const std::string& prPrefixo, const std::string& prMotivo) {
  if (GetInconsistencias()) GetInconsistencias()->Add_Erro(prPrefixo + prMotivo);
}

const TDadosEmpre* TImportacaoEmpreendimentoPadraoMGR::EmpreendimentoDaLinha(const std::string& prPrefixo) {
  const TDadosEmpre* e = GetEmpreendimento(GetStrArray(0), GetStrArray(1), GetStrArray(2));
  if (!e) Recusa(prPrefixo, " - Empreendimento " + GetStrArray(0) + " não encontrado!");
  return e;
}

const TDadosUnidImob* TImportacaoEmpreendimentoPadraoMGR::UnidadeDaLinha(const std::string& prPrefixo,
                                                                         const TDadosEmpre& prEmpre,
                                                                         bool prUnidadeNaEmpresa) {
  const TDadosUnidImob* u = GetUnidade(GetStrArray(3), prUnidadeNaEmpresa ? 0 : prEmpre.FCodigo);
  if (!u) Recusa(prPrefixo, " - Unidade imobiliária " + GetStrArray(3) + " não encontrada!");
  return u;
}

// ---- fields ----------------------------------------------------------------------------------

bool TImportacaoEmpreendimentoPadraoMGR::Campo(int prPos, std::string& prTexto) const {
  // A line shorter than the layout is no error: false tells the readers that the field is absent,
  // and they answer with their own marker.
  if (prPos < 0 || prPos >= static_cast<int>(FArrCampos.size())) return false;
  prTexto = Trim(SemAspas(FArrCampos[static_cast<size_t>(prPos)]));
  return true;
}

std::string TImportacaoEmpreendimentoPadraoMGR::GetStrArray(int prPos) const {
  std::string w;
  if (!Campo(prPos, w) || w.empty()) return "#";
  return w;
}

int TImportacaoEmpreendimentoPadraoMGR::GetIntArray(int prPos) {
  std::string w;
  if (!Campo(prPos, w) || w.empty()) return -1;
  int v = 0;
  if (!TryStrToInt(w, v)) {
    ErroLinha("o campo " + std::to_string(prPos + 1) + " (\"" + w + "\") não é um número inteiro.");
    return -1;
  }
  return v;
}

Currency TImportacaoEmpreendimentoPadraoMGR::GetCurrArray(int prPos) {
  std::string w;
  // Zero stands for a missing amount as well as for a typed 0; a caller that must tell them apart
  // checks GetStrArray for "#".
  if (!Campo(prPos, w) || w.empty()) return Currency(0);
  std::string t;
  const bool wVirgula = w.find(',') != std::string::npos;
  for (char c : w) {
    if (wVirgula && c == '.') continue;  // thousands separator
    t += c == ',' ? '.' : c;
  }
  // Thousands groups must be whole: "1.234,56" yes, "12.34,5" no.
  bool wGrupos = true;
  if (wVirgula && w.find('.') != std::string::npos) {
    const std::string wInteira = w.substr(0, w.find(','));
    size_t p = wInteira.find('.');
    // The first group has one to three digits, plus a place for the minus sign: in "-1.234,56" the
    // first point is at 2 and the limit is 4. ".234,5" fails, its point being at 0.
    wGrupos = p > 0 && p <= 3 + (wInteira[0] == '-' ? 1 : 0);
    for (; p != std::string::npos; p = wInteira.find('.', p + 1)) {
      const size_t q = wInteira.find('.', p + 1);
      // Three characters must lie between this point and the next, or the end of the whole part.
      // In "12.34,5" the whole part has 5 characters and the point is at 2, so 5 - 2 - 1 = 2 and
      // the amount is refused.
      if ((q == std::string::npos ? wInteira.size() : q) - p - 1 != 3) wGrupos = false;
    }
  }
  Currency v;
  if (!wGrupos || !Currency::TryParse(t, v)) {
    ErroLinha("o campo " + std::to_string(prPos + 1) + " (\"" + w + "\") não é um valor.");
    return Currency(0);
  }
  return v;
}

TDateTime TImportacaoEmpreendimentoPadraoMGR::GetDateArray(int prPos) {
  std::string w;
  // Neither this -1 nor the 0 for a bad date is a real date, so callers test Value > 0.
  if (!Campo(prPos, w) || w.empty()) return TDateTime(-1.0);
  TDateTime d;
  // Length and digits are tested first so that stoi gets only numbers. "05032024" is split into
  // year 2024, month 03 and day 05.
  if (w.size() == 8 && SoDigitosEmp(w) &&
      TryEncodeDate(std::stoi(w.substr(4, 4)), std::stoi(w.substr(2, 2)), std::stoi(w.substr(0, 2)), d))
    return d;
  ErroLinha("o campo " + std::to_string(prPos + 1) + " (\"" + w + "\") não é uma data (ddmmaaaa).");
  return TDateTime(0.0);
}

int TImportacaoEmpreendimentoPadraoMGR::GetRefArray(int prPos) const {
  std::string w;
  if (!Campo(prPos, w) || w.size() != 6 || !SoDigitosEmp(w)) return -1;
  const int wMes = std::stoi(w.substr(0, 2));
  if (wMes < 1 || wMes > 12) return -1;
  // The year goes first, so references compare in time order: "032024" gives 2024 * 100 + 3 =
  // 202403.
  return std::stoi(w.substr(2, 4)) * 100 + wMes;
}

bool TImportacaoEmpreendimentoPadraoMGR::GetBoolArray(int prPos) const {
  std::string w;
  if (!Campo(prPos, w)) return false;
  w = AnsiUpperCase(w);
  return w == "SIM" || w == "S";
}

std::string TImportacaoEmpreendimentoPadraoMGR::GetCEPArray(int prPos) const {
  std::string w;
  if (!Campo(prPos, w)) return "";
  w = GetStrArray(prPos);
  // Counted from the end: "88010000" becomes "88010-000". With three characters or fewer nothing
  // would stand before the hyphen, so the text is returned as it is.
  if (w == "#" || w.find('-') != std::string::npos || w.size() <= 3) return w;
  return w.substr(0, w.size() - 3) + "-" + w.substr(w.size() - 3);
}

std::string TImportacaoEmpreendimentoPadraoMGR::GetFoneArray(int prPos) const {
  std::string w;
  if (!Campo(prPos, w)) return "";
  w = GetStrArray(prPos);
  if (w == "#" || w.find('-') != std::string::npos || w.size() <= 4) return w;
  return w.substr(0, w.size() - 4) + "-" + w.substr(w.size() - 4);
}

// ---- look-ups ----------------------------------------------------------------------------------

const TDadosTerceiro* TImportacaoEmpreendimentoPadraoMGR::GetTerceiro(const std::string& prCNPJ) {
  const std::string wDigitos = DigitosEmpre(prCNPJ);
  if (wDigitos.size() != 11 && wDigitos.size() != 14) {
    if (GetInconsistencias()) GetInconsistencias()->Add_Atencao("O CNPJ/CPF " + prCNPJ + " é inválido;");
    return nullptr;
  }
  const std::string wNumero = TCNPJ_CPF_CEI_CAEPF_KVT::TrataCPFCNPJ(wDigitos);
  // Only numbers that were found are in the map; an unknown one is queried again, with a new
  // attention, each time it is asked for.
  if (auto i = FListaTer.find(wNumero); i != FListaTer.end()) return &i->second;
  // The name of the participant's latest reference, else the registry's.
  TTextoSQL w("select first 1 t.BDCODTER, coalesce(r.BDNOMETER, t.BDNOMETER) from TTERCEIRO t left join TTERCEIRO_REF r "
              "on r.BDCODTER = t.BDCODTER where t.BDCGCTER = ");
  // The newest reference comes first and a row without one last, so "first 1" takes the latest
  // name. The left join keeps a participant that has no reference at all.
  w.Literal(wNumero) << " order by r.BDREFEMP desc nulls last";
  const auto l = Conexao().ConsultaSQL(w.Texto());
  if (l.empty()) {
    if (GetInconsistencias())
      GetInconsistencias()->Add_Atencao("O CNPJ/CPF " + wNumero +
                                        " informado não está cadastrado, por isso não será importado;");
    return nullptr;
  }
  TDadosTerceiro t;
  t.FCodigo = l[0][0].AsInteger();
  t.FCNPJ = wNumero;
  t.FNome = l[0][1].IsNull() ? std::string() : l[0][1].AsString();
  TDadosTerceiro& r = FListaTer[wNumero];
  r.FCodigo = t.FCodigo;
  r.FCNPJ = t.FCNPJ;
  r.FNome = t.FNome;
  return &r;
}

const TDadosEmpre* TImportacaoEmpreendimentoPadraoMGR::GetEmpreendimento(const std::string& prNome,
                                                                             const std::string& prTipo,
                                                                             const std::string& prNat) {
  const std::string wNome = Trim(prNome);
  // "Residencial Sol" with type "1" and nature "2" gives "RESIDENCIAL SOL|01|02", so spellings
  // that differ only in case share an entry.
  const std::string wChave = AnsiUpperCase(wNome) + "|" + DoisCaracteres(prTipo) + "|" + DoisCaracteres(prNat);
  if (auto i = FListaEmpre.find(wChave); i != FListaEmpre.end()) return &i->second;
  TTextoSQL w("select e.BDCODEMPREENDIMENTO from OKA_EMP_TCADEMPREENDIMENTO e left join OKA_BASE_TTABTIPOEMPREF200 t "
              "on t.BDTIPOEMPREEND = e.BDTIPOEMPREEND left join OKA_BASE_TTABNATEMPREEND n on n.BDCODNATEMPREEND = "
              "e.BDCODNATEMPREEND where e.BDCODEMP = ");
  w << FCodEmp << " and upper(trim(e.BDNOMEEMPRE)) = upper(";
  w.Literal(wNome) << ") and t.BDTIPOEMPREENDEXP = ";
  w.Literal(DoisCaracteres(prTipo)) << " and n.BDCODNATEMPREXP = ";
  w.Literal(DoisCaracteres(prNat)) << " order by e.BDCODEMPREENDIMENTO";
  const auto l = Conexao().ConsultaSQL(w.Texto());
  // Leaves before the operator[] below, which would create an empty entry that later lines would
  // take for a find.
  if (l.empty()) return nullptr;
  TDadosEmpre &e = FListaEmpre[wChave];
  e.FCodigo = l[0][0].AsInteger();
  // The spelling of the first line that matched. Later lines in another case get this same name,
  // which LinhaMesmaOperacao relies on when it compares staged names.
  e.FNome = wNome;
  return &e;
}

const TDadosUnidImob* TImportacaoEmpreendimentoPadraoMGR::GetUnidade(const std::string& prNome, int prCodEmpren) {
  const std::string wNome = Trim(prNome);
  // The development is part of the key because two of them may each have a unit "APTO 101": "APTO
  // 101.7" in development 7, "APTO 101.0" for the whole company.
  const std::string wChave = AnsiUpperCase(wNome) + "." + std::to_string(prCodEmpren);
  if (auto i = FListaUnidImob.find(wChave); i != FListaUnidImob.end()) return &i->second;
  TTextoSQL w("select BDCODIGOUNIIMOB from OKA_BASE_TCADUNIDIMOBILIARIA where BDCODEMP = ");
  w << FCodEmp << " and upper(trim(BDDESCRICAO)) = upper(";
  w.Literal(wNome) << ")";
  if (prCodEmpren != 0) w << " and BDCODEMPREENDIMENTO = " << prCodEmpren;
  const auto l = Conexao().ConsultaSQL(w.Texto());
  // None, or several units of that description: the line cannot say which.
  if (l.size() != 1) return nullptr;
  TDadosUnidImob& u = FListaUnidImob[wChave];
  u.FCodigo = l[0][0].AsInteger();
  u.FNome = wNome;
  return &u;
}

const TDadosLanOperImob* TImportacaoEmpreendimentoPadraoMGR::GetOperacao(int prCodEmpren, int prCodUnid,
                                                                          TDateTime prDataCont, int prCodTer,
                                                                          TDateTime prDataPgto) {
  const bool wPgto = prDataPgto.Value > 0;
  // Only whole days enter the key: development 7, unit 12, contract day 45000, no participant and
  // no payment date give "7.12.45000.0.0".
  const std::string wChave = std::to_string(prCodEmpren) + "." + std::to_string(prCodUnid) + "." +
                             std::to_string(static_cast<long>(std::floor(prDataCont.Value))) + "." +
                             std::to_string(prCodTer) + "." +
                             std::to_string(wPgto ? static_cast<long>(std::floor(prDataPgto.Value)) : 0L);
  if (auto i = FListaLanOperImob.find(wChave); i != FListaLanOperImob.end()) return &i->second;
  TTextoSQL w("select first 1 o.BDCODEMP, o.BDCHAVE, o.BDNRCONTRATO, o.BDTIPOOPERIMOB, o.BDDATADISTRATO, "
              "o.BDTIPOCONTABILIZACAO, p.BDORDEMPGTO from OKA_EMP_TMOVOPIMOBILIARIA_F200 o left join "
              "OKA_EMP_TMOVOPIMOBI_F200_PGTO p on p.BDCODEMP = o.BDCODEMP and p.BDCHAVE = o.BDCHAVE");
  w << " where o.BDCODEMP = " << FCodEmp << " and o.BDCODEMPREENDIMENTO = " << prCodEmpren
    << " and o.BDCODIGOUNIIMOB = " << prCodUnid << " and o.BDDATACONTRATO = ";
  w.Data(prDataCont);
  // Asked with a payment date: only an operation with a payment of that date.
  if (wPgto) {
    // This condition also drops operations without payments, which the left join alone would
    // return with null payment columns.
    w << " and p.BDDATAPGTO = ";
    w.Data(prDataPgto);
  }
  if (prCodTer > 0) w << " and o.BDCODTER = " << prCodTer;
  // With "first 1" this order decides among several matches: the lowest key, then its lowest
  // payment order.
  w << " order by o.BDCHAVE, p.BDORDEMPGTO";
  const auto l = Conexao().ConsultaSQL(w.Texto());
  if (l.empty()) return nullptr;
  TDadosLanOperImob& d = FListaLanOperImob[wChave];
  d.FCodEmp = l[0][0].AsInteger();
  d.FChave = l[0][1].AsInteger();
  d.FNumCont = l[0][2].IsNull() ? std::string() : l[0][2].AsString();
  d.FTIPOOPERIMOB = l[0][3].IsNull() ? 0 : l[0][3].AsInteger();
  d.BDDATADISTRATO = l[0][4].IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", l[0][4].AsDateTime());
  d.BDTIPOCONTABILIZACAO = l[0][5].IsNull() ? 0 : l[0][5].AsInteger();
  d.FOrdem = l[0][6].IsNull() ? 0 : l[0][6].AsInteger();
  return &d;
}

int TImportacaoEmpreendimentoPadraoMGR::GetOrdemSeq(const std::string& prChave) {
  // An existing entry is left alone by emplace, so asking again before ConsomeOrdem gives the same
  // number.
  return FListaOrdemSeq.emplace(prChave, 1).first->second;
}

void TImportacaoEmpreendimentoPadraoMGR::ConsomeOrdem(const std::string& prChave) {
  // Kept apart from GetOrdemSeq so that a row refused between the two calls leaves no gap in the
  // numbering.
  ++FListaOrdemSeq.emplace(prChave, 1).first->second;
}

}  // namespace escrita
