/*
 * Reads a pipe-delimited file of cost-centre lines, matches each group of lines to a stored
 * document item and prepares the lines for review on a screen. Execute rebuilds the managers,
 * parses and checks each line, and looks up the document when a line's identity differs from that
 * of the last accepted one. Accepted lines are written through the record of their kind, and their
 * accounting links are staged one line late. LancaContabil closes a document: it checks that the
 * percentages reach 100 and puts the rounding difference in the last line. The current document,
 * its running sums and the index of its last line are members shared by these steps.
 */
#include "entries/costcentres/uImportacaoCentroCustoDBMgr.h"

#include <fstream>
#include <sstream>

#include "entries/accounting/uImportacaoMovCCPadrao.h"
#include "entries/accounting/uLancamentoOnlineEmpImobF200DBMGR.h"
#include "entries/accounting/uOKA_EMP_TMOVCCDEMDOCF100.h"
#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "platform/enlace/servidor/BloqueioLancamento_KVT.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/Importacao_Empresa_DataIniFim_MGR.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ValorArquivo.h"

namespace escrita {

namespace uImpCC {

// A null becomes 0, which the rest of the code reads as "no key" or "no order".
int Inteiro(const Variant& v) { return v.IsNull() ? 0 : static_cast<int>(v.AsInt64Def()); }
std::string Digitos(std::string_view s) {
  std::string w;
  for (unsigned char c : s)
    if (c >= '0' && c <= '9') w += static_cast<char>(c);
  return w;
}
// Letters and digits only.
std::string SemSinais(std::string_view s) {
  // Bytes from 0x80 up are kept, so accented letters count as letters when the result is compared
  // in length with Digitos.
  std::string w;
  for (unsigned char c : s)
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80) w += static_cast<char>(c);
  return w;
}
// Only a matching pair of quotes is removed; a lone quote stays in the text.
std::string SemAspas(const std::string& s) {
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
  return s;
}
// Joins the digits of the text into one number, so "12-3" gives 123 and a minus sign is lost. No
// digits, or more than nine counting leading zeros, gives -1; nine digits always fit in an int.
int InteiroTexto(const std::string& s) {
  const std::string d = Digitos(s);
  if (d.empty()) return -1;
  try {
    return d.size() > 9 ? -1 : std::stoi(d);
  } catch (...) {
    return -1;
  }
}
// CNPJ or CPF with its punctuation; the text as given when it is neither.
std::string Mascara(const std::string& s) {
  // The comparison with SemSinais refuses texts that hold letters besides the 11 or 14 digits. For
  // example "00011122233" becomes "000.111.222-33", the form in which the third party is searched.
  const std::string d = Digitos(s);
  if (d.size() == 14 && d.size() == SemSinais(s).size())
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" + d.substr(12, 2);
  if (d.size() == 11 && d.size() == SemSinais(s).size())
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
  return s;
}

}  // namespace uImpCC

// One line of the file, its fields treated.
struct TImportacaoCentroCustoMGR::TLinhaArquivo {
  // Joined text of the fields that identify the document; equal text on accepted lines means the
  // same document.
  std::string Identidade;
  std::string Tipo;      // 2
  std::string Terceiro;  // 3
  bool Estrangeiro = false;
  std::string IE;        // 4
  // -1 when the field holds no usable number, as for the other integers read from the line.
  int NumDoc = -1;       // 5
  std::string DataTexto;  // 6
  TDateTime Data;
  bool DataValida = false;
  std::string Serie, Especie, Modelo;  // 7, 8, 9
  std::string CFOP;                    // 10
  int TipoDoc = -1;                    // 11
  int OrdemCC = -1;                    // 14
  std::string Conta;                   // 15
  Currency Percentual;                 // 16
  std::string PercentualTexto;
  // Outcome of reading the percentage, kept so that GetValoresValidos can give the reason for a
  // refusal.
  TLeituraValor LeituraPercentual = lvVazio;
  std::string CNPJEmpresa;             // 17
  // 0 debit, 1 credit, 2 both; Le replaces the -1 in every case.
  int Lado = -1;                       // 18

  // Splits one trimmed line and normalises its fields. A line is expected to start with a pipe,
  // which leaves position 0 empty and makes the field numbers match the indexes used below.
  // Nothing is refused here: bad values are only marked, for GetImportaLancamento to report.
  static TLinhaArquivo Le(const std::string& prLinha) {
    std::vector<std::string> c;
    std::string wCampo;
    std::istringstream in(prLinha);
    while (std::getline(in, wCampo, '|')) c.push_back(uImpCC::SemAspas(Trim(wCampo)));
    // getline gives no field after a final pipe, so the empty one is added by hand.
    if (!prLinha.empty() && prLinha.back() == '|') c.push_back("");
    // A short line is accepted: the fields it lacks read as empty.
    auto F = [&](size_t i) { return i < c.size() ? c[i] : std::string(); };
    TLinhaArquivo l;
    l.Tipo = UpperCase(F(2));
    // Any letter in the identification makes the third party foreign; punctuation alone does not.
    // Foreign ones are later searched by nickname, the others by CNPJ or CPF and state
    // registration.
    l.Estrangeiro = !F(3).empty() && uImpCC::Digitos(F(3)).size() != uImpCC::SemSinais(F(3)).size();
    l.Terceiro = l.Estrangeiro ? F(3) : uImpCC::Mascara(F(3));
    l.IE = uImpCC::Digitos(F(4));
    // A registration without digits is searched as exempt, so the stored one must read the same
    // once its special characters are removed.
    if (l.IE.empty()) l.IE = "ISENTO";
    l.NumDoc = uImpCC::InteiroTexto(F(5));
    l.DataTexto = F(6);
    const std::string d = uImpCC::Digitos(F(6));
    // Only eight bare digits, year first, are taken: "20240131" is read as 2024, 01, 31, while
    // "31/01/2024" has ten characters and stays invalid. The length check also keeps the stoi
    // calls from failing.
    if (d.size() == 8 && d.size() == F(6).size())
      l.DataValida = TryEncodeDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2)), l.Data);
    l.Serie = F(7);
    l.Especie = F(8);
    l.Modelo = F(9);
    l.CFOP = uImpCC::SemSinais(F(10));
    // Filled with zeros on the right to the seven digits used in the search: "5.102" becomes
    // "5102" and then "5102000". An empty code stays empty.
    if (!l.CFOP.empty() && l.CFOP.size() < 7) l.CFOP.append(7 - l.CFOP.size(), '0');
    l.TipoDoc = uImpCC::InteiroTexto(F(11));
    l.OrdemCC = uImpCC::InteiroTexto(F(14));
    l.Conta = F(15);
    l.PercentualTexto = F(16);
    l.LeituraPercentual = LeValorArquivo(l.PercentualTexto, l.Percentual);
    l.CNPJEmpresa = F(17);
    // An absent or unknown side falls back on the kind: credit for exits, issued services and
    // outgoing documents, debit for the rest.
    const std::string wLado = UpperCase(F(18));
    if (wLado == "D")
      l.Lado = 0;
    else if (wLado == "C")
      l.Lado = 1;
    else if (wLado == "AMBOS" || wLado == "A")
      l.Lado = 2;
    else
      l.Lado = l.Tipo == "SAI" || l.Tipo == "SER_S" || l.Tipo == "DOC_S" ? 1 : 0;
    // Order, account, percentage, company and side are left out, because they may differ between
    // the lines that share out one document. The date goes in as text, so it needs no valid date.
    l.Identidade = "|" + F(1) + "|" + l.Tipo + "|" + l.Terceiro + "|" + l.IE + "|" + std::to_string(l.NumDoc) + "|" +
                   l.DataTexto + "|" + l.Serie + "|" + l.Especie + "|" + l.Modelo + "|" + l.CFOP + "|" +
                   std::to_string(l.TipoDoc);
    return l;
  }
};

TImportacaoCentroCustoMGR::TImportacaoCentroCustoMGR(TComponent* prOwner, TConexaoBanco& prConexao)
    : TComponent(prOwner), FConexao(prConexao) {}

TImportacaoCentroCustoMGR::~TImportacaoCentroCustoMGR() = default;

// Returns the object to its state before a run. Releasing FObjetos destroys the managers and
// records it owns, so every pointer to them must be cleared with it.
void TImportacaoCentroCustoMGR::Inicializa() {
  FObjetos.reset();
  FDaoMovCCSai = nullptr;
  FDaoMovCCEnt = nullptr;
  FDaoMovCCSer = nullptr;
  FDaoMovCCDemDoc = nullptr;
  FQNAB_EMPRESAS_TLCCSAI = FQNAB_EMPRESAS_TLCCENT = FQNAB_EMPRESAS_TLCCSER = FQNAB_EMPRESAS_TLCCDemDoc = nullptr;
  FImportacaoCC_Sai = FImportacaoCC_Ent = FImportacaoCC_Ser = FImportacaoCC_DemDoc = nullptr;
  FDocumento = TDocumento();
  FTipoLancamentoAtual.clear();
  FImportacaoPadrao = nullptr;
  // -1 means that the current document has no line written yet; LancaContabil then does nothing.
  FUltimaLinha = -1;
  FLinha = FOrdemLan = 0;
  FSomaValor = FSomaPorcentagem = Currency();
  FPeriodoBloqueado = false;
}

// Asks the database whether the company, at the reference of the start date, replaces existing
// lines. No row or a null counts as no.
bool TImportacaoCentroCustoMGR::GetAtuExistLanCC() {
  TTextoSQL w("SELECT I.BDATUEXISTLANCC FROM SP_GET_ACOES_INCONSISTENCIA(");
  w << FEmpresa << ", " << DateToRef(FDataIni) << ") I";
  const auto r = FConexao.ConsultaSQL(w.Texto());
  return !r.empty() && !r[0][0].IsNull() && UpperCase(Trim(r[0][0].AsStringDef())) == "TRUE";
}

// Builds, for each of the four kinds, a line manager, a staging set and the record that writes
// into them. Company and period must be set before, since the plan and the replacement setting are
// read from them.
void TImportacaoCentroCustoMGR::CriaDAONodos() {
  Inicializa();
  // The company's setting can turn replacement on but does not turn off a choice already made.
  FSubstituirLancamentos = FSubstituirLancamentos || GetAtuExistLanCC();
  FCamposChaveEnt = FCamposChaveSai = FCamposChaveSer = FCamposChaveDemDoc = FCamposChaveQNAB_EMP_TLCC = "";
  // The key lists are filled only for replacement; they differ because other documents have no
  // item order.
  if (FSubstituirLancamentos) {
    FCamposChaveEnt = FCamposChaveSai = FCamposChaveSer = "BDCODEMP, BDCHAVE, BDORDEM, BDORDEMCC";
    FCamposChaveDemDoc = "BDCODEMP, BDCHAVE, BDORDEMCC";
    FCamposChaveQNAB_EMP_TLCC = "BDCODEMP, BDCHAVE, BDCODCENTRO, BDCODTPCC, BDDEBCRE";
  }
  FObjetos = std::make_unique<TComponent>(nullptr);
  TComponent* o = FObjetos.get();
  // The company's cost-centre plan at the start of the period.
  TTextoSQL p("SELECT FIRST 1 COALESCE(R.BDCODCENTROS, 0) FROM TEMPRESAS_REF R WHERE R.BDCODEMP = ");
  // The row in force is the latest one not after the start of the period. Without any, the plan is
  // 0 and GetValoresValidos refuses each line it checks.
  p << FEmpresa << " AND R.BDREFEMP <= " << DateToRef(FDataIni) << " ORDER BY R.BDREFEMP DESC";
  const auto wPlano = FConexao.ConsultaSQL(p.Texto());
  const int wPlanoCC = wPlano.empty() ? 0 : uImpCC::Inteiro(wPlano[0][0]);
  TTextoSQL e("SELECT BDCNPJEMP FROM TEMPRESAS WHERE BDCODEMP = ");
  e << FEmpresa;
  const auto wEmp = FConexao.ConsultaSQL(e.Texto());
  // When the company has no row, the comparison of its CNPJ with the lines is skipped.
  FTemEmpresa = !wEmp.empty();
  FCNPJEmpresa = FTemEmpresa ? wEmp[0][0].AsStringDef() : "";

  // All four records get the same plan, which is why GetValoresValidos can consult just the one
  // for entries.
  auto Registro = [&](TOKA_EMP_TMOVCCPADRAO_YKMGR* prMgr) {
    auto* r = new TImportacaoMovCCPadrao(o);
    r->SetOKA_EMP_TMOVCCMGR(prMgr);
    r->SetConexao(&FConexao);
    r->SetCodigoPlanoCentroCustos(wPlanoCC);
    return r;
  };
  auto Encenacao = [&]() {
    auto* s = TQNAB_EMPRESAS_TLCC::CreateMgr(o, false);
    s->SetConexao(&FConexao);
    s->Open();
    return s;
  };
  FDaoMovCCSai = TOKA_EMP_TMOVCCSAIMGR::CreateMgr(o);
  FQNAB_EMPRESAS_TLCCSAI = Encenacao();
  FImportacaoCC_Sai = Registro(FDaoMovCCSai);
  FDaoMovCCEnt = TOKA_EMP_TMOVCCENTMGR::CreateMgr(o);
  FQNAB_EMPRESAS_TLCCENT = Encenacao();
  FImportacaoCC_Ent = Registro(FDaoMovCCEnt);
  FDaoMovCCSer = TOKA_EMP_TMOVCCSERMGR::CreateMgr(o);
  FQNAB_EMPRESAS_TLCCSER = Encenacao();
  FImportacaoCC_Ser = Registro(FDaoMovCCSer);
  FDaoMovCCDemDoc = TOKA_EMP_TMOVCCDEMDOCF100MGR::CreateMgr(o);
  FQNAB_EMPRESAS_TLCCDemDoc = Encenacao();
  FImportacaoCC_DemDoc = Registro(FDaoMovCCDemDoc);
  for (TOKA_EMP_TMOVCCPADRAO_YKMGR* m :
       {static_cast<TOKA_EMP_TMOVCCPADRAO_YKMGR*>(FDaoMovCCSai), static_cast<TOKA_EMP_TMOVCCPADRAO_YKMGR*>(FDaoMovCCEnt),
        static_cast<TOKA_EMP_TMOVCCPADRAO_YKMGR*>(FDaoMovCCSer), static_cast<TOKA_EMP_TMOVCCPADRAO_YKMGR*>(FDaoMovCCDemDoc)})
    m->SetEmpresa(FEmpresa);
}

// Both directions of services share one record, and so do both directions of other documents. An
// unknown kind gives null; Execute uses the result directly, relying on GetImportaLancamento to
// have refused such a kind.
TImportacaoMovCCPadrao* TImportacaoCentroCustoMGR::RegistroDoTipo(const std::string& t) const {
  if (t == "ENT") return FImportacaoCC_Ent;
  if (t == "SAI") return FImportacaoCC_Sai;
  if (t == "SER_E" || t == "SER_S") return FImportacaoCC_Ser;
  if (t == "DOC_E" || t == "DOC_S") return FImportacaoCC_DemDoc;
  return nullptr;
}

TOKA_EMP_TMOVCCPADRAO_YKMGR* TImportacaoCentroCustoMGR::LinhasDoTipo(const std::string& t) const {
  if (t == "ENT") return FDaoMovCCEnt;
  if (t == "SAI") return FDaoMovCCSai;
  if (t == "SER_E" || t == "SER_S") return FDaoMovCCSer;
  if (t == "DOC_E" || t == "DOC_S") return FDaoMovCCDemDoc;
  return nullptr;
}

TQNAB_EMPRESAS_TLCC* TImportacaoCentroCustoMGR::EncenacaoDoTipo(const std::string& t) const {
  if (t == "ENT") return FQNAB_EMPRESAS_TLCCENT;
  if (t == "SAI") return FQNAB_EMPRESAS_TLCCSAI;
  if (t == "SER_E" || t == "SER_S") return FQNAB_EMPRESAS_TLCCSER;
  if (t == "DOC_E" || t == "DOC_S") return FQNAB_EMPRESAS_TLCCDemDoc;
  return nullptr;
}

TQNAB_EMPRESAS_TLCC* TImportacaoCentroCustoMGR::GetQNAB_EMPRESAS_TLCC(const std::string& prTipo) const {
  return EncenacaoDoTipo(prTipo);
}

// Takes the short names "SER" and "DOC", without the direction that the three lookups above
// expect, plus "TLCC" for the staging set.
const std::string& TImportacaoCentroCustoMGR::GetCamposChave(const std::string& prTipo) const {
  // Static so that the reference returned for an unknown name stays valid after the call.
  static const std::string cNenhum;
  if (prTipo == "ENT") return FCamposChaveEnt;
  if (prTipo == "SAI") return FCamposChaveSai;
  if (prTipo == "SER") return FCamposChaveSer;
  if (prTipo == "DOC") return FCamposChaveDemDoc;
  if (prTipo == "TLCC") return FCamposChaveQNAB_EMP_TLCC;
  return cNenhum;
}

// Decides whether a line may be written and reports the reasons against it. Company and value
// errors only mark the line, so several can be reported together; a bad date, a date outside the
// period, an unknown kind or a closed period ends the check at once.
bool TImportacaoCentroCustoMGR::GetImportaLancamento(const TLinhaArquivo& l, bool prNovo) {
  const std::string n = std::to_string(FLinha + 1);
  // The order must match that of FListaLancamentos, where each position says whether the user
  // chose the kind.
  static const char* const cTipos[] = {"ENT", "SAI", "SER_E", "SER_S", "DOC_E", "DOC_S"};
  bool wEscolhido = false;
  for (int i = 0; i < 6; ++i)
    if (l.Tipo == cTipos[i]) wEscolhido = FListaLancamentos[static_cast<size_t>(i)];
  std::string wRecurso;
  if (l.Tipo == "ENT") wRecurso = "frLancamentoEntrada";
  else if (l.Tipo == "SAI") wRecurso = "frLancamentoSaida";
  else if (l.Tipo == "SER_E" || l.Tipo == "SER_S") wRecurso = "frLancamentoServico";
  else if (l.Tipo == "DOC_E" || l.Tipo == "DOC_S") wRecurso = "frLancamentoDemaisDocumentos";
  bool wAceita = true;
  // Compared as text, punctuation included, because field 17 is not normalised by Le.
  if (FTemEmpresa && l.CNPJEmpresa != FCNPJEmpresa) {
    if (FInconsistencias) FInconsistencias->Add_Erro("Erro na linha: " + n + ", registro não pertence a empresa!");
    wAceita = false;
  }
  // A date that is not a date is this line's error; the import goes on.
  if (!l.DataValida) {
    if (FInconsistencias)
      FInconsistencias->Add_Erro("Erro na linha: " + n + ", data do registro inválida: " + l.DataTexto + "!");
    return false;
  }
  // Both ends of the period are included.
  if (l.Data.Value < FDataIni.Value || l.Data.Value > FDataFim.Value) {
    if (FInconsistencias)
      FInconsistencias->Add_Erro("Erro na linha: " + n + ", registro não se encontra na data filtrada!");
    return false;
  }
  // Tested before the user's choice, as an unknown kind also counts as not chosen and would
  // otherwise be dropped without a message.
  if (wRecurso.empty()) {
    if (FInconsistencias)
      FInconsistencias->Add_Erro("Tipo de documento desconhecido: " + TrechoDoCampo(l.Tipo) + " (linha " + n + ").");
    return false;
  }
  // Kinds the user left out are not read.
  if (!wEscolhido) return false;
  if (!GetValoresValidos(l, n)) wAceita = false;
  // The closing of the period is asked for the document's single day, and only by a line that
  // opens a document.
  if (prNovo) {
    TBloqueioLancamento_KVT wBloq(nullptr);
    wBloq.SetConexao(&FConexao);
    if (wBloq.Execute(FEmpresa, wRecurso, l.Data, l.Data)) {
      FPeriodoBloqueado = true;
      if (FInconsistencias)
        FInconsistencias->Add_Erro("Erro na linha: " + n + ", há encerramento de exercício em " +
                                   FormatDateTime("dd/mm/yyyy", l.Data) + "!");
      return false;
    }
  }
  return wAceita;
}

// Gathers the reasons found in the percentage and in the account, so one line can give two
// messages. The line is refused even when there is no list to receive them.
bool TImportacaoCentroCustoMGR::GetValoresValidos(const TLinhaArquivo& l, const std::string& n) {
  std::vector<std::string> wMotivos;
  // The range is tested only on a value that could be read: 0 and 100.01 are refused, 0.01 and 100
  // pass.
  if (l.LeituraPercentual != lvValido)
    wMotivos.push_back(MotivoCampoRecusado(l.LeituraPercentual, "percentual", l.PercentualTexto));
  else if (l.Percentual <= Currency() || l.Percentual > Currency(100))
    wMotivos.push_back("Percentual fora do intervalo (maior que 0 e até 100): " + TrechoDoCampo(l.PercentualTexto));
  if (FImportacaoCC_Ent->GetCodigoPlanoCentroCustos() <= 0)
    wMotivos.push_back("Empresa sem plano de centros de custo na data inicial");
  else if (l.Conta.empty())
    wMotivos.push_back("Conta de centro de custo não informada");
  else if (FImportacaoCC_Ent->GetCodigoContaCC(l.Conta) <= 0)
    wMotivos.push_back("Conta de centro de custo não encontrada no plano da empresa: " + TrechoDoCampo(l.Conta));
  if (FInconsistencias)
    for (const auto& m : wMotivos) FInconsistencias->Add_Erro(m + " (linha " + n + ").");
  return wMotivos.empty();
}

// Finds the stored item that a line refers to. Both branches select the same seven columns in the
// same order, since the reading at the end goes by position.
TImportacaoCentroCustoMGR::TDocumento TImportacaoCentroCustoMGR::getBuscaLancamento(const TLinhaArquivo& l) {
  const bool wDemDoc = l.Tipo == "DOC_E" || l.Tipo == "DOC_S";
  const bool wSer = l.Tipo == "SER_E" || l.Tipo == "SER_S";
  TTextoSQL w;
  auto Terceiro = [&]() {
    // The nickname alone identifies a foreign third party; the others need the registration too,
    // which tells apart establishments registered under one number.
    if (l.Estrangeiro) {
      w << " AND T.BDAPELIDOTER = ";
      w.Literal(l.Terceiro);
    } else {
      w << " AND T.BDCGCTER = ";
      w.Literal(l.Terceiro);
      w << " AND (SELECT R.BDRETORNO FROM RETIRA_CHAR_ESPECIAL(T.BDIETER) R) = ";
      w.Literal(l.IE);
    }
  };
  if (wDemDoc) {
    // These documents have no items, so a constant 0 stands in the place of the item order.
    w << "SELECT FIRST 1 MOV.BDCHAVE, 0, MOV.BDVL_OPER, T.BDCODTER, T.BDNOMETER, (SELECT FIRST 1 C.BDORDEMCC FROM "
         "OKA_EMP_TMOVCCDEMDOCF100 C WHERE C.BDCODEMP = MOV.BDCODEMP AND C.BDCHAVE = MOV.BDCHAVE), (SELECT MIN(L.BDCHAVE) "
         "FROM TOL_OKA_EMP_TMOVDEMAISDOC L WHERE L.BDCODEMP = MOV.BDCODEMP AND L.BDCHAVEDEMDOC = MOV.BDCHAVE AND "
         "L.BDFORMULA LIKE 'DEMDOC%') FROM OKA_EMP_TMOVDEMAISDOC_F100 MOV JOIN TTERCEIRO T ON (T.BDCODTER = "
         "MOV.BDCODTER) WHERE MOV.BDCODEMP = "
      << FEmpresa << " AND MOV.BDDT_OPER BETWEEN ";
    w.Data(FDataIni);
    w << " AND ";
    w.Data(FDataFim);
    w << " AND MOV.BDDT_OPER = ";
    w.Data(l.Data);
    w << " AND MOV.BDNUMDOC = ";
    w.Literal(std::to_string(l.NumDoc));
    Terceiro();
    // Incoming documents have indicator 1; outgoing ones have 2 or 3.
    if (l.Tipo == "DOC_E")
      w << " AND MOV.BDIND_OPER = 1";
    else
      w << " AND MOV.BDIND_OPER IN (2, 3)";
    w << " AND MOV.BDCODTIPODOC = " << l.TipoDoc;
  } else {
    const char* wMov = l.Tipo == "ENT" ? "ENT" : l.Tipo == "SAI" ? "SAI" : "SER";
    // Table and column names are built from this suffix: "ENT" gives OKA_EMP_TMOVENT,
    // OKA_EMP_TMOVENTITENS, OKA_EMP_TMOVCCENT and BDCHAVEENT.
    const std::string wSufixo = wMov;
    w << "SELECT FIRST 1 I.BDCHAVE, I.BDORDEM, I.BDVLRCONTAB, T.BDCODTER, T.BDNOMETER, (SELECT FIRST 1 C.BDORDEMCC "
         "FROM ";
    w.Identificador("OKA_EMP_TMOVCC" + wSufixo);
    w << " C WHERE C.BDCODEMP = I.BDCODEMP AND C.BDCHAVE = I.BDCHAVE AND C.BDORDEM = I.BDORDEM), (SELECT "
         "MIN(L.BDCHAVE) FROM ";
    w.Identificador("TOL_OKA_EMP_TMOV" + wSufixo);
    w << " L WHERE L.BDCODEMP = I.BDCODEMP AND L.";
    w.Identificador("BDCHAVE" + wSufixo);
    w << " = I.BDCHAVE AND L.BDORDEM = I.BDORDEM AND L.BDFORMULA LIKE 'NAT%LAN(%)') FROM ";
    w.Identificador("OKA_EMP_TMOV" + wSufixo);
    w << " MOV JOIN ";
    w.Identificador("OKA_EMP_TMOV" + wSufixo + "ITENS");
    w << " I ON (I.BDCODEMP = MOV.BDCODEMP AND I.BDCHAVE = MOV.BDCHAVE) JOIN TTERCEIRO T ON (T.BDCODTER = MOV.BDCODTER) ";
    // Services are not compared by model, so they do without this join.
    if (!wSer) w << "LEFT JOIN OKA_BASE_TTABMODELOLAN MD ON (MD.BDMODELO = MOV.BDMODELO) ";
    // Entries are dated by their arrival, exits and services by their emission.
    const char* wData = l.Tipo == "ENT" ? "MOV.BDDATAENTRADAENT" : "MOV.BDDATAEMISSAO";
    w << "WHERE MOV.BDCODEMP = " << FEmpresa << " AND ";
    w.Identificador(wData);
    w << " BETWEEN ";
    w.Data(FDataIni);
    w << " AND ";
    w.Data(FDataFim);
    w << " AND ";
    w.Identificador(wData);
    w << " = ";
    w.Data(l.Data);
    w << " AND MOV.BDNUMDOCINI = ";
    // The number was read as an integer, so "000123" in the file is searched as "123".
    w.Literal(std::to_string(l.NumDoc));
    w << " AND COALESCE(MOV.BDSERIE, '') = ";
    w.Literal(l.Serie);
    w << " AND COALESCE(MOV.BDESPECIE, '') = ";
    w.Literal(l.Especie);
    Terceiro();
    if (wSer)
      w << " AND MOV.BDTIPLAN = " << (l.Tipo == "SER_E" ? 1 : 0);
    else {
      w << " AND MD.BDMODELOSTR = ";
      w.Literal(l.Modelo);
    }
    w << " AND I.BDCODNAT = ";
    w.Literal(l.CFOP);
    // Several items of the CFOP: the lowest order receives the lines.
    w << " ORDER BY I.BDORDEM";
  }
  TDocumento d;
  const auto r = FConexao.ConsultaSQL(w.Texto());
  // Not found leaves Achado false; Execute still writes the line, marked as inconsistent.
  if (r.empty()) return d;
  d.Achado = true;
  d.Chave = uImpCC::Inteiro(r[0][0]);
  d.Ordem = uImpCC::Inteiro(r[0][1]);
  if (!r[0][2].IsNull()) d.VlrContabil = r[0][2].AsCurrency();
  d.CodTer = uImpCC::Inteiro(r[0][3]);
  d.NomeTer = r[0][4].AsStringDef();
  // 0 when the item has no cost-centre lines yet; Execute takes 1 or more as existing lines.
  d.OrdemCCExistente = uImpCC::Inteiro(r[0][5]);
  d.ChaveContabil = uImpCC::Inteiro(r[0][6]);
  return d;
}

// Closes the current document. It needs the document, sums, kind and last line as they were left,
// so it must run before Execute replaces them. A document that was not found or has no written
// line is passed over.
void TImportacaoCentroCustoMGR::LancaContabil() {
  if (!FDocumento.Achado || !FImportacaoPadrao || FUltimaLinha < 0) return;
  TOKA_EMP_TMOVCCPADRAO_YKMGR* m = LinhasDoTipo(FTipoLancamentoAtual);
  if (!m || static_cast<size_t>(FUltimaLinha) >= m->Linhas().size()) return;
  TOKA_EMP_TMOVCCPADRAO& l = m->Linhas()[static_cast<size_t>(FUltimaLinha)];
  // Rounding to two places accepts 33.3333 three times (99.9999), but not 33.33 three times
  // (99.99). A total that fails marks the last line and leaves it unstaged.
  if (RoundCurrency(FSomaPorcentagem, 2) != Currency(100)) {
    l.BDINCONSISTENCIA = 1;
    return;
  }
  // The last line absorbs the rounding, so that the lines add up to the item's value.
  l.BDVALOR = FDocumento.VlrContabil - FSomaValor + l.BDVALOR;
  // Staged only now that its value is final. If an item of 10.00 was split into three lines of
  // 3.33, the last one has become 10.00 - 9.99 + 3.33 = 3.34.
  m->lancaTLCCIntegracao(l, FDocumento.ChaveContabil, *EncenacaoDoTipo(FTipoLancamentoAtual));
}

void TImportacaoCentroCustoMGR::Execute() {
  std::vector<std::string> wLinhas;
  // Read as binary, so a carriage return may stay at the end of each line; the other Execute trims
  // it.
  std::ifstream in(FNomeArquivo, std::ios::binary);
  if (!in) throw Exception("Arquivo de centro de custo não encontrado: " + FNomeArquivo);
  std::string s;
  while (std::getline(in, s)) wLinhas.push_back(s);
  Execute(wLinhas);
}

void TImportacaoCentroCustoMGR::Execute(const std::vector<std::string>& prLinhas) {
  // Done before the period is checked, so lines of an earlier run are gone even when this one
  // takes none.
  CriaDAONodos();
  // A period that ends before it starts takes no line: said once, and no review.
  if (FDataFim < FDataIni) {
    if (FInconsistencias) FInconsistencias->Add_Erro(MensagemPeriodoInvertido(FDataIni, FDataFim));
    return;
  }
  delete FStatus;
  FStatus = TfrStatusProcesso::SetCriaBarra(this, tspDoubleProgressCancel);
  FStatus->setProcessCaption("Extraindo Centro de custo, aguarde...");
  const int wTotalLinhas = static_cast<int>(prLinhas.size());
  try {
    std::string wUltima;
    bool wTemUltima = false;
    for (const auto& wTexto : prLinhas) {
      // Cancelling keeps what was read: the open document is still closed and the review still
      // appears.
      if (FStatus->getCancel()) break;
      std::string t = wTexto;
      while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.pop_back();
      size_t i = 0;
      while (i < t.size() && static_cast<unsigned char>(t[i]) <= ' ') ++i;
      t = t.substr(i);
      if (t.empty()) continue;
      const TLinhaArquivo l = TLinhaArquivo::Le(t);
      FStatus->setPrimaryStatusLabel("Extraindo Centro de custo " + std::to_string(FLinha + 1) + " de " +
                                     std::to_string(wTotalLinhas));
      FStatus->setPrimaryStatusProgress((FLinha + 1) * 100 / wTotalLinhas);
      // Compared with the last accepted line, not the last one read: when the first line of a
      // document is refused, its next accepted line opens it.
      const bool wNovo = !wTemUltima || l.Identidade != wUltima;
      bool wAceita;
      if (!wNovo && FPeriodoBloqueado)
        wAceita = false;
      else
        wAceita = GetImportaLancamento(l, wNovo);
      if (wAceita) {
        if (wNovo) {
          // Must come first, while the members still describe the previous document.
          LancaContabil();
          FDocumento = getBuscaLancamento(l);
          FSomaValor = FSomaPorcentagem = Currency();
          FPeriodoBloqueado = false;
          FUltimaLinha = -1;
          // Lines of the same document share this number.
          ++FOrdemLan;
        }
        // The line written before this one for the document: its links are staged once this line
        // is written too (the document's last line waits for the total).
        const int wAnterior = FUltimaLinha;
        FTipoLancamentoAtual = l.Tipo;
        FImportacaoPadrao = RegistroDoTipo(l.Tipo);
        const bool wDemDoc = l.Tipo == "DOC_E" || l.Tipo == "DOC_S";
        TImportacaoMovCCPadrao& r = *FImportacaoPadrao;
        r.InicializaVariaveis();
        r.IntegracaoLayoutKVT = true;
        r.CODEMPLay = FEmpresa;
        // Without a stored document the line is written with key, order and value 0.
        r.CHAVELay = FDocumento.Achado ? FDocumento.Chave : 0;
        if (!wDemDoc) r.ORDEMLay = FDocumento.Achado ? FDocumento.Ordem : 0;
        r.VlrContabil = FDocumento.Achado ? FDocumento.VlrContabil : Currency();
        r.NomeContaCC = l.Conta;
        r.PERCENTUALLay = l.Percentual;
        // A missing order, read as -1, is passed on as 0.
        r.OrdemCCLay = l.OrdemCC < 0 ? 0 : l.OrdemCC;
        r.DebCredLay = l.Lado;
        r.TipoLancamentoLay = l.Tipo;
        r.SetRegistro();
        // A repeated cost centre is reported and not written, and its percentage does not enter
        // the total.
        if (r.LancamentoInvalido) {
          if (FInconsistencias)
            FInconsistencias->Add_Erro("Centro de custo repetido no mesmo item: " +
                                       (l.OrdemCC > 0 ? "ordem " + std::to_string(l.OrdemCC) : TrechoDoCampo(l.Conta)) +
                                       " (linha " + std::to_string(FLinha + 1) + ").");
        } else if (r.GravaRegistro() && r.GetUltimaLinha() >= 0) {
          // With lines A, B and C, writing B stages A, writing C stages B, and LancaContabil
          // stages C.
          if (FDocumento.Achado && wAnterior >= 0) {
            TOKA_EMP_TMOVCCPADRAO_YKMGR* m = LinhasDoTipo(l.Tipo);
            m->lancaTLCCIntegracao(m->Linhas()[static_cast<size_t>(wAnterior)], FDocumento.ChaveContabil,
                                   *EncenacaoDoTipo(l.Tipo));
          }
          FUltimaLinha = r.GetUltimaLinha();
          TOKA_EMP_TMOVCCPADRAO& c = LinhasDoTipo(l.Tipo)->Linhas()[static_cast<size_t>(FUltimaLinha)];
          c.BDLINHA = FLinha + 1;
          c.BDORDEMLAN = FOrdemLan;
          c.BDINCONSISTENCIA = 0;
          if (FDocumento.Achado) {
            c.BDNOMETER = std::to_string(FDocumento.CodTer) + " - " + FDocumento.NomeTer;
            // Marks lines that meet existing ones only when these are not to be replaced.
            c.BDEXISTLAN = FDocumento.OrdemCCExistente >= 1 && !FSubstituirLancamentos;
            c.BDCHAVECONTABIL = FDocumento.ChaveContabil;
          } else {
            c.BDNOMETER = "0 - " + l.Terceiro;
            c.BDEXISTLAN = false;
            c.BDCHAVECONTABIL = 0;
            // A line of no stored document can never be confirmed: it is shown as inconsistent.
            c.BDINCONSISTENCIA = 1;
            if (FInconsistencias)
              FInconsistencias->Add_Erro("Erro na linha: " + std::to_string(FLinha + 1) +
                                         ", lançamento não encontrado para o registro!");
          }
          if (wDemDoc) c.BDTIPODOC = std::to_string(l.TipoDoc);
          c.BDNOMCTA = std::to_string(c.BDCODTPCC) + " - " + l.Conta;
          c.BDDATALAN = FormatDateTime("dd/mm/yyyy", l.Data);
          c.BDNUMDOCINI = l.NumDoc;
          if (!wDemDoc) {
            c.BDCODNAT = uImpCC::InteiroTexto(l.CFOP);
            if (l.Tipo == "ENT" || l.Tipo == "SAI") c.BDMODELO = l.Modelo;
          }
          // Sums what the record actually stored, since LancaContabil derives the last line's
          // value from it.
          FSomaValor += c.BDVALOR;
          FSomaPorcentagem += c.BDPERCENTUAL;
        }
        wUltima = l.Identidade;
        wTemUltima = true;
      }
      ++FLinha;
    }
    // The last document has no following one to close it.
    LancaContabil();
  } catch (...) {
    // After a failure the lines gathered so far are still shown, and the error then goes on to the
    // caller.
    ChamaProcessoTreeView();
    FStatus->Finalize();
    throw;
  }
  ChamaProcessoTreeView();
  FStatus->Finalize();
}

void TImportacaoCentroCustoMGR::ChamaProcessoTreeView() {
  // The four managers are created together, so one null pointer tells that there is nothing to
  // show.
  if (!FDaoMovCCSai) return;
  if (FDaoMovCCSai->Linhas().empty() && FDaoMovCCEnt->Linhas().empty() && FDaoMovCCSer->Linhas().empty() &&
      FDaoMovCCDemDoc->Linhas().empty()) {
    MessageDlgKVT("Não há dados a serem importados!", mtInformation, {mbOK}, 0);
    return;
  }
  std::vector<TObjetoTela> wObjetos;
  if (FInconsistencias) wObjetos.emplace_back(static_cast<TComponent*>(FInconsistencias));
  // The screen receives the managers themselves, which FObjetos still owns; they last until the
  // next Inicializa or the end of this object.
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoCentroCustoTreeView", Owner(),
                                              {FDaoMovCCSai, FDaoMovCCEnt, FDaoMovCCSer, FDaoMovCCDemDoc}, wObjetos,
                                              FDaoMovCCSai);
}

}  // namespace escrita
