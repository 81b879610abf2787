#include "simples/uApuracao_Configuravel_Rel_Dasn_DBMGR.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <tuple>

#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Importacao_Padrao_MGR.h"
#include "platform/rtl/StringList.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/Referencias.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/VerificaoNotasCanceladas.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/ClientDataSet.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ControlesPadrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "simples/uOKA_REL_RELATORIO_CONFDBMGR.h"

namespace escrita {

namespace rel_dasn {

const char* const cInicioEmpregados = "Quantidade de empregados no início do período abrangido pela declaração";
const char* const cInicioEstoque = "Estoque Inicial do período abrangido pela declaração";
const char* const cInicioCaixa = "Saldo em caixa/banco no início do período abrangido pela declaração";
const char* const cFimEmpregados = "Quantidade de empregados no final do período abrangido pela declaração";
const char* const cFimEstoque = "Estoque Final do período abrangido pela declaração";
const char* const cFimCaixa = "Saldo em caixa/banco no final do período abrangido pela declaração";
const char* const cGanhos = "Ganhos de capital";
const char* const cLucro = "Valor do lucro contábil apurado";
const char* const cDespesas = "Total de despesas no período abrangido pela declaração";

// Kinds of partner rows: 1 name, 2 CPF, 3 exempt income, 4 taxable income, 5 share, 6 tax withheld.
int TipoLinhaSocio(const std::string& prDescricao) {
  static const char* const wDescricoes[] = {
      "Nome do Sócio",
      "CPF do Sócio",
      "Rendimentos isentos pagos ao sócio pela empresa",
      "Rendimentos tributáveis pagos ao sócio pela empresa",
      "Percentual de participação do sócio no capital social da empresa no último dia do período abrangido pela "
      "declaração",
      "Imposto de renda retido na fonte sobre os rendimentos pagos ao sócio pela ME/EPP",
  };
  for (int i = 0; i < 6; ++i)
    if (prDescricao == wDescricoes[i]) return i + 1;
  return 0;
}

std::string DoisDigitos(int prValor) {
  char w[16];
  std::snprintf(w, sizeof w, "%02d", prValor);
  return w;
}

// Whether the text holds a letter (ASCII, or any non-ASCII character, as accented letters are).
bool TemLetra(const std::string& prTexto) {
  return std::any_of(prTexto.begin(), prTexto.end(), [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return u >= 0x80 || std::isalpha(u);
  });
}

}  // namespace rel_dasn

bool TApuracao_Configuravel_Rel_Dasn_MGR::Inicializa() {
  TApuracao_Configuravel_Padrao_YK_DBMGR::Inicializa();
  wEmpresaMgr = nullptr;
  FClientDataSetTotEntUF = FClientDataSetTotSaiUF = FClientDataSetISS = nullptr;
  FClientDataSetComun = FClientDataSetTrans = FClientDataSetTotPRuralEntUF = nullptr;
  wSqlSocio = nullptr;
  wOrdenacao.clear();
  FArquivo = nullptr;
  FContabil = nullptr;
  FClientDataSetBrisa = nullptr;
  FDataIni.clear();
  FDataFim.clear();
  FDataIniStr.clear();
  FDataFimStr.clear();
  FStatusProgresso = nullptr;
  FRefInicial = nullptr;
  FRefFinal = nullptr;
  FRefAtu = 0;
  FIgnoraOPInterna = false;
  FIntegraContador = false;
  FExportarSocInativos = false;
  FSomarRendFiliaisSoc = false;
  return true;
}

void TApuracao_Configuravel_Rel_Dasn_MGR::Notification(TComponent* prComponent, TOperation prOperation) {
  TApuracao_Configuravel_Padrao_YK_DBMGR::Notification(prComponent, prOperation);
  if (prOperation != opRemove) return;
  if (prComponent == FStatusProgresso) FStatusProgresso = nullptr;
  if (prComponent == wSqlSocio) wSqlSocio = nullptr;
}

void TApuracao_Configuravel_Rel_Dasn_MGR::iniciaComponentes() {
  TClientDataSet** wConjuntos[] = {&FClientDataSetTotEntUF, &FClientDataSetTotSaiUF, &FClientDataSetISS,
                                   &FClientDataSetComun,    &FClientDataSetTrans,    &FClientDataSetTotPRuralEntUF,
                                   &FClientDataSetBrisa};
  for (TClientDataSet** c : wConjuntos) {
    delete *c;
    *c = new TClientDataSet(this);
  }
  FIgnoraOPInterna = false;
}

int TApuracao_Configuravel_Rel_Dasn_MGR::GetRefInicial() const { return FRefInicial ? FRefInicial->GetData_AnoMesBD() : 0; }
int TApuracao_Configuravel_Rel_Dasn_MGR::GetRefFinal() const { return FRefFinal ? FRefFinal->GetData_AnoMesBD() : 0; }

bool TApuracao_Configuravel_Rel_Dasn_MGR::OpcaoE(int prN) const {
  return (FContabil && FContabil->ItemIndex() == prN) || FContabilItemIndex == prN;
}

bool TApuracao_Configuravel_Rel_Dasn_MGR::OpcaoExatamente(int prN) const {
  return (FContabil == nullptr || FContabil->ItemIndex() == prN) && FContabilItemIndex == prN;
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetNomeCampoTabela() {
  FCampoFormula = "BDFORMULADASN";
  FCampoSequencial = "BDNUMCAMPODASN";
  FCampoConfiguracao = "BDCODCONFDASN";
  FCampoQuadro = "BDCODQDASN";
  FTabelaFormula = "OKA_BASE_TCONFDASNFORM";
  FTabelaQuadro = "OKA_BASE_TCONFDASNQ";
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCriaParser() { FParser = new TParserYK(FOwner); }

std::vector<TObjetoTela> TApuracao_Configuravel_Rel_Dasn_MGR::GetObjCarregaForm() {
  return {TObjetoTela(FEmpresa), TObjetoTela(FPlanoConfiguracao), TObjetoTela(FDescPlanoConfiguracao)};
}

void TApuracao_Configuravel_Rel_Dasn_MGR::CarregaFormulas(const std::string& prCondicaoQuadro,
                                                         const std::string& prOrdem) {
  FSQL = " SELECT * FROM " + FTabelaFormula + " where " + FCampoConfiguracao + " = " + std::to_string(GetCodigoPlano()) +
         " and UPPER(bdcampoinativo) <> " + QuotedStr("TRUE") + prCondicaoQuadro + prOrdem;
  FParser->FDAOFormulas->CommandText(FSQL, eaOpen);
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCarregaFormulas() {
  int wFiltro = GetFiltroQuadro();
  CarregaFormulas(wFiltro > 0 ? " AND " + FCampoQuadro + "  = " + std::to_string(wFiltro) : std::string(),
                  " ORDER BY  " + FCampoSequencial);
  TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulas();
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCarregaFormulasQuadro2() {
  int wFiltro = GetFiltroQuadro();
  if (wFiltro > 0 && wFiltro != 2) {
    FParser->FDAOFormulas->EmptyDataSetDao();
  } else {
    CarregaFormulas(" AND " + FCampoQuadro + "  = 2", " ORDER BY  " + FCampoSequencial);
  }
  TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulasQuadro2();
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCarregaFormulasDemaisQuadros() {
  int wFiltro = GetFiltroQuadro();
  if (wFiltro == 1 || wFiltro == 2) {
    FParser->FDAOFormulas->EmptyDataSetDao();
  } else {
    CarregaFormulas(wFiltro > 2 ? " AND " + FCampoQuadro + "  = " + std::to_string(wFiltro)
                                : " AND " + FCampoQuadro + "  <> 2",
                    " ORDER BY  BDNUMITEM ");
  }
  TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulasDemaisQuadros();
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCarregaFormulasCompletaCalculo() {
  if (FCampoFormula.empty()) {
    DlgWarOk("Falta informar o metodo SetNomeCampoTabela com suas propriedades !");
    return;
  }
  TApuracao_Configuravel_Padrao_YK_DBMGR::SetCarregaFormulas();
}

void TApuracao_Configuravel_Rel_Dasn_MGR::LimpaTabela() {
  auto* wTabela = dynamic_cast<TOKA_REL_RELATORIO_CONF*>(this);
  if (wTabela == nullptr) throw Exception("O relatório da DASN precisa ser criado pela tabela de resultados.");
  wTabela->TOKA_REL_RELATORIO_CONF::LimpaTabela();
  wTabela->NomeCampoOrdem = FCampoSequencial;
  wTabela->NomeCampoDescricao = "BDDESCFORMDASN";
  wTabela->CodigoQuadro = FCampoQuadro;
  wTabela->CodigoConfiguracao = FCampoConfiguracao;
}

void TApuracao_Configuravel_Rel_Dasn_MGR::GravaResult() {
  int wMatriz = 0;
  if (wEmpresaMgr && wEmpresaMgr->Active() && !wEmpresaMgr->Eof() && !wEmpresaMgr->IsEmpty() &&
      (wEmpresaMgr->FN("BDCODEMP").AsInteger() == FEmpAtu || wEmpresaMgr->FN("BDCODMATRIZ").AsInteger() == FEmpAtu))
    wMatriz = wEmpresaMgr->FN("BDCODMATRIZ").AsInteger();
  if (wMatriz == 0) wMatriz = FEmpAtu;
  dynamic_cast<TOKA_REL_RELATORIO_CONF&>(*this).GravarReg(FEmpAtu, FRefAtu, FPerApu + 1, FParser->FDAOFormulas,
                                                          FValCampo, wMatriz, wOrdenacao);
}

void TApuracao_Configuravel_Rel_Dasn_MGR::CompletaCalculo() {
  dynamic_cast<TOKA_REL_RELATORIO_CONF&>(*this).CompletaGravaracao();
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetFinalizaBarra() {
  if (FStatusProgresso) FStatusProgresso->Finalize();
}

void TApuracao_Configuravel_Rel_Dasn_MGR::Calcular() {
  using namespace rel_dasn;
  TSQLMGR* wFormulas = FParser->FDAOFormulas;
  const int wRefIni = GetRefInicial(), wRefFim = GetRefFinal();
  FContadorLinha = 0;
  for (wFormulas->First(); !wFormulas->Eof(); wFormulas->Next()) {
    ++FContadorLinha;
    FValCampo = FParser->Execute(wFormulas->FN(FCampoFormula).AsString(), FEmpAtu, std::to_string(FRefAtu), FDataIni,
                                 FDataFim, FPerApu, FWhereEmp, "");
    FNumCampo = wFormulas->FN(FCampoSequencial).AsInteger();
    FDescricao = wFormulas->FN("BDDESCFORMDASN").AsString();
    if (FRefAtu != wRefIni && (FDescricao == cInicioEmpregados || FDescricao == cInicioEstoque || FDescricao == cInicioCaixa))
      FValCampo = Variant(0.0);
    if (FRefAtu != wRefFim && (FDescricao == cFimEmpregados || FDescricao == cFimEstoque || FDescricao == cFimCaixa))
      FValCampo = Variant(0.0);
    const std::string wDescMaiusc = AnsiUpperCase(Trim(FDescricao));
    if (FRefAtu % 100 != wRefFim % 100 &&
        (wDescMaiusc == AnsiUpperCase(cGanhos) || wDescMaiusc == AnsiUpperCase(cLucro) ||
         wDescMaiusc == AnsiUpperCase(cDespesas)))
      FValCampo = Variant(0.0);
    wOrdenacao = DoisDigitos(FContadorLinha);
    if (GravaSocios(FContadorLinha)) continue;
    const bool wDoArquivo = !FIntegraContador && FArquivo && FArquivo->Enabled() && OpcaoExatamente(1);
    const bool wLinhaDoArquivo = FDescricao == cGanhos || FDescricao == cLucro || FDescricao == cInicioEstoque ||
                                 FDescricao == cFimEstoque || FDescricao == cInicioCaixa || FDescricao == cFimCaixa ||
                                 FDescricao == cDespesas;
    if (!(wDoArquivo && wLinhaDoArquivo)) GravaResult();
    if (FRefAtu % 100 == 12 && (OpcaoE(1) || OpcaoE(2))) GetLayoutBrisa();
  }
}

namespace rel_dasn {
void DefineConjunto(TClientDataSet* prConjunto, TComponent* prFonte,
                    const std::vector<std::tuple<const char*, TFieldType, int>>& prCampos, const std::string& prIndice) {
  if (prConjunto == nullptr) return;
  prConjunto->Close();
  prConjunto->ClearFieldDefs();
  prConjunto->ClearIndexDefs();
  for (const auto& [n, t, c] : prCampos) prConjunto->AddFieldDef(n, t, c);
  prConjunto->CreateDataSet();
  prConjunto->SetIndexFieldNames(prIndice);
  prConjunto->SetMasterSource(prFonte);
  prConjunto->SetMasterFields(prFonte ? "BDCODEMP" : "");
}
}  // namespace rel_dasn

void TApuracao_Configuravel_Rel_Dasn_MGR::pGetISS(const std::vector<int>& prEmpresas) {
  if (prEmpresas.empty()) return;
  std::string wLista;
  for (int e : prEmpresas) wLista += (wLista.empty() ? "" : ",") + std::to_string(e);
  const std::string wNotas =
      " from oka_emp_tmovser ser join oka_emp_tmovserret ret on (ret.bdcodemp = ser.bdcodemp and ret.bdchave = ser.bdchave)"
      " join tcidade cid on (cid.bdcodcid = ser.bdcodcid) join tuf uf on (uf.bdcoduf = cid.bdcoduf)"
      " where ser.bdcodemp in (" + wLista + ") and ser.bddataemissao between " + QuotedStr(FDataIniStr) + " and " +
      QuotedStr(FDataFimStr) + " and " + TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("ser") +
      " and (ser.BDTIPLAN = 0) and (ret.bdissret > 0)";
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("select ser.bdcodemp, cid.bdnomcid, uf.bdsiglauf, cid.bdcodfed, sum(ret.bdissret) bdissret" + wNotas +
                     " group by 1, 2, 3, 4 order by 1, 2, 3",
                 eaOpen);
  TClientDataSet* d = FClientDataSetISS;
  for (w->First(); !w->Eof(); w->Next()) {
    if (d == nullptr || !d->Active()) break;
    const int wEmp = w->FN("BDCODEMP").AsInteger();
    const std::string wCidade = Copy(w->FN("BDNOMCID").AsString(), 1, 50), wUF = w->FN("BDSIGLAUF").AsString();
    if (d->FindKey({Variant(wEmp), Variant(wCidade), Variant(wUF)})) {
      d->Edit();
    } else {
      d->Append();
      d->SetValue("BDCODEMP", Variant(wEmp));
      d->SetValue("BDCIDADE", Variant(wCidade));
      d->SetValue("BDUF", Variant(wUF));
      d->SetValue("BDVALOR", Variant(Currency()));
    }
    d->SetValue("BDCODFED", w->FN("BDCODFED").AsVariant());
    d->SetValue("BDVALOR", Variant(d->AsCurrency("BDVALOR") + w->FN("BDISSRET").AsCurrency()));
    d->Post();
  }
  const std::string wDezembro = std::to_string(GetRefInicial() / 100) + "12";
  w->CommandText("select C.BDCODEMP, C.BDCODPLACONSCONF, C.BDCODQPLACONSCONF, C.BDREF, C.BDORDEM, U.BDVALORNOTA "
                 "from OKA_REL_CONS_ANUAL_CONF C join (select ser.bdcodemp, sum(ret.bdissret) BDVALORNOTA" + wNotas +
                     " group by 1) U on (U.BDCODEMP = C.BDCODEMP and C.BDORDENACAO = '16') "
                     "join OKA_BASE_TCONFDASNFORM F on (F.BDCODCONFDASN = C.BDCODPLACONSCONF and F.BDCODQDASN = "
                     "C.BDCODQPLACONSCONF and F.BDNUMCAMPODASN = C.BDORDEM and F.BDNUMITEM = '14') "
                     "join OKA_BASE_TCONFDASNQ Q on (Q.BDCODQDASN = F.BDCODQDASN and Q.BDCODTIPO = 19) "
                     "where C.BDREF = " + wDezembro,
                 eaOpen);
  std::vector<std::string> wScript;
  for (w->First(); !w->Eof(); w->Next())
    wScript.push_back("update oka_rel_cons_anual_conf c set c.bdvalor = " +
                      w->FN("BDVALORNOTA").AsCurrency().ToString('.') + " where C.BDCODEMP = " +
                      std::to_string(w->FN("BDCODEMP").AsInteger()) + " and C.BDCODPLACONSCONF = " +
                      std::to_string(w->FN("BDCODPLACONSCONF").AsInteger()) + " and C.BDCODQPLACONSCONF = " +
                      std::to_string(w->FN("BDCODQPLACONSCONF").AsInteger()) + " and C.BDREF = " +
                      std::to_string(w->FN("BDREF").AsInteger()) + " and C.BDORDEM = " +
                      std::to_string(w->FN("BDORDEM").AsInteger()) + ";");
  if (wScript.empty()) return;
  wScript.push_back("commit work;");
  const std::string wErro = w->Executa_Script(wScript);
  if (!wErro.empty()) throw Exception(wErro);
}

namespace rel_dasn {
std::string ListaNumeros(const std::vector<int>& prNumeros) {
  std::string w;
  for (int n : prNumeros) w += (w.empty() ? "" : ",") + std::to_string(n);
  return w;
}

Currency ValorDe(const std::map<int, Currency>& prMapa, int prChave) {
  auto i = prMapa.find(prChave);
  return i == prMapa.end() ? Currency() : i->second;
}

// Finds the detail row of the key or appends it with the key fields and a zero amount; the row is
// left in edit.
void EditaOuInclui(TClientDataSet* prConjunto, const std::vector<std::pair<const char*, Variant>>& prChave,
                   const char* prCampoValor) {
  std::vector<Variant> wValores;
  for (const auto& c : prChave) wValores.push_back(c.second);
  if (prConjunto->FindKey(wValores)) {
    prConjunto->Edit();
    return;
  }
  prConjunto->Append();
  for (const auto& c : prChave) prConjunto->SetValue(c.first, c.second);
  prConjunto->SetValue(prCampoValor, Variant(Currency()));
}
}  // namespace rel_dasn

Currency TApuracao_Configuravel_Rel_Dasn_MGR::GetTotEntUF(int prEmpresa) const {
  return rel_dasn::ValorDe(FTotEntUFEmp, prEmpresa);
}
Currency TApuracao_Configuravel_Rel_Dasn_MGR::GetTotSaiUF(int prEmpresa) const {
  return rel_dasn::ValorDe(FTotSaiUFEmp, prEmpresa);
}
Currency TApuracao_Configuravel_Rel_Dasn_MGR::GetTotTrans(int prEmpresa) const {
  return rel_dasn::ValorDe(FTotTransEmp, prEmpresa);
}

void TApuracao_Configuravel_Rel_Dasn_MGR::AtualizaLinhasTotal(const std::vector<int>& prEmpresas,
                                                             const std::string& prOrdenacao,
                                                             const std::vector<std::string>& prItens,
                                                             const std::map<int, Currency>& prSomas, bool prUsaArquivo,
                                                             const std::map<int, Currency>& prArquivo) {
  const bool wSoArquivo = prUsaArquivo && OpcaoE(1);
  const bool wSomaArquivo = prUsaArquivo && !wSoArquivo && OpcaoE(2);
  std::string wItens;
  for (const auto& i : prItens) wItens += (wItens.empty() ? "" : ",") + QuotedStr(i);
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText("select C.BDCODEMP, C.BDCODPLACONSCONF, C.BDCODQPLACONSCONF, C.BDREF, C.BDORDEM "
                 "from OKA_REL_CONS_ANUAL_CONF C "
                 "join OKA_BASE_TCONFDASNFORM F on (F.BDCODCONFDASN = C.BDCODPLACONSCONF and F.BDCODQDASN = "
                 "C.BDCODQPLACONSCONF and F.BDNUMCAMPODASN = C.BDORDEM and F.BDNUMITEM in (" + wItens + ")) "
                 "join OKA_BASE_TCONFDASNQ Q on (Q.BDCODQDASN = F.BDCODQDASN and Q.BDCODTIPO = 19) "
                 "where C.BDCODEMP in (" + rel_dasn::ListaNumeros(prEmpresas) + ") and C.BDORDENACAO = " +
                     QuotedStr(prOrdenacao) + " and C.BDREF <= " + std::to_string(GetRefInicial() / 100) + "12 "
                 "order by C.BDCODEMP, C.BDREF desc, C.BDCODQPLACONSCONF, C.BDORDEM",
                 eaOpen);
  std::vector<std::string> wScript;
  int wEmpresaAnt = 0, wRefEmpresa = 0;
  for (w->First(); !w->Eof(); w->Next()) {
    const int wEmp = w->FN("BDCODEMP").AsInteger(), wRef = w->FN("BDREF").AsInteger();
    if (wEmp != wEmpresaAnt) {
      wEmpresaAnt = wEmp;
      wRefEmpresa = wRef;
    }
    if (wRef != wRefEmpresa) continue;  // only the company's latest month
    const bool wTemSoma = prSomas.count(wEmp) > 0;
    const bool wTemArquivo = prUsaArquivo && (wSoArquivo || wSomaArquivo) && prArquivo.count(wEmp) > 0;
    if (!wTemSoma && !wTemArquivo) continue;
    const Currency wSoma = rel_dasn::ValorDe(prSomas, wEmp), wArquivo = rel_dasn::ValorDe(prArquivo, wEmp);
    const Currency wValor = wSoArquivo ? wArquivo : (wSomaArquivo ? wSoma + wArquivo : wSoma);
    wScript.push_back("update oka_rel_cons_anual_conf c set c.bdvalor = " + wValor.ToString('.') +
                      " where C.BDCODEMP = " + std::to_string(wEmp) + " and C.BDCODPLACONSCONF = " +
                      std::to_string(w->FN("BDCODPLACONSCONF").AsInteger()) + " and C.BDCODQPLACONSCONF = " +
                      std::to_string(w->FN("BDCODQPLACONSCONF").AsInteger()) + " and C.BDREF = " +
                      std::to_string(wRef) + " and C.BDORDEM = " + std::to_string(w->FN("BDORDEM").AsInteger()) +
                      ";");
  }
  if (wScript.empty()) return;
  wScript.push_back("commit work;");
  const std::string wErro = w->Executa_Script(wScript);
  if (!wErro.empty()) throw Exception(wErro);
}

void TApuracao_Configuravel_Rel_Dasn_MGR::pCalcTotUF(const std::string& prMovimento,
                                                    const std::vector<int>& prEmpresas) {
  if (prEmpresas.empty()) return;
  const bool wEntrada = prMovimento == "E";
  if (!wEntrada && prMovimento != "S") throw Exception("Movimento inválido nos totais por estado: " + prMovimento + ".");
  // For exits, a transport document's destination city stands for the company's city when the
  // company has an ICMS configuration in the note's month; the state reported is then the
  // destination's.
  const std::string wDestino = "(COALESCE(FED.BDCODCONFICMSSPED, 0) > 0 AND D100.BDCIDDEST IS NOT NULL)";
  std::string wSQL;
  if (wEntrada) {
    wSQL = "select MOV.BDCODEMP, UF.BDSIGLAUF as BDUF, sum(MOV.BDVALORNOTA) as BDVALORNOTA "
           "from oka_emp_tmovent MOV "
           "join VW_TEMPRESAS_REF trefemp on (trefemp.BDCODEMP = MOV.BDCODEMP) "
           "left join VW_TTERCEIRO TER on (TER.BDCODTER = MOV.BDCODTER) "
           "left join TCIDADE CID on (CID.BDCODCID = TER.BDCODCID) "
           "left join TUF UF on (UF.BDCODUF = TER.BDCODUF) "
           "left join TCIDADE CID2 on (CID2.BDCODCID = trefemp.BDCODCID) "
           "left join TUF UF2 on (UF2.BDCODUF = trefemp.BDCODUF) "
           "where MOV.BDCODEMP in (" + rel_dasn::ListaNumeros(prEmpresas) + ") and MOV.bddataentradaent between " +
           QuotedStr(FDataIniStr) + " and " + QuotedStr(FDataFimStr) + " and " +
           TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("MOV");
  } else {
    wSQL = "select MOV.BDCODEMP, IIF(" + wDestino + ", UF2.BDSIGLAUF, UF.BDSIGLAUF) as BDUF, "
           "sum(MOV.BDVALORNOTA) as BDVALORNOTA "
           "from oka_emp_tmovsai MOV "
           "join VW_TEMPRESAS_REF trefemp on (trefemp.BDCODEMP = MOV.BDCODEMP) "
           "left join TCIDADE CID on (CID.BDCODCID = MOV.BDCODCID) "
           "left join TUF UF on (UF.BDCODUF = CID.BDCODUF) "
           "left join SP_TEMPPARFED(MOV.BDCODEMP, MOV.BDREFLAN) FED on (FED.BDCODEMP = MOV.BDCODEMP) "
           "left join OKA_EMP_TD100SAI D100 on (D100.BDCODEMP = MOV.BDCODEMP and D100.BDCHAVE = MOV.BDCHAVE) "
           "left join TCIDADE CID2 on (CID2.BDCODCID = IIF(" + wDestino + ", D100.BDCIDDEST, trefemp.BDCODCID)) "
           "left join TUF UF2 on (UF2.BDCODUF = IIF(" + wDestino + ", CID2.BDCODUF, trefemp.BDCODUF)) "
           "where MOV.BDCODEMP in (" + rel_dasn::ListaNumeros(prEmpresas) + ") and MOV.bddataemissao between " +
           QuotedStr(FDataIniStr) + " and " + QuotedStr(FDataFimStr) + " and " +
           TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("MOV");
  }
  wSQL += " and UF2.bdsiglauf <> uf.bdsiglauf and UF.bdsiglauf <> 'EX' ";
  if (FIgnoraOPInterna) wSQL += " and UPPER(Coalesce(MOV.BDOPINTERNA,'')) <> 'TRUE' ";
  wSQL += " group by 1, 2 order by 1, 2";
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(wSQL, eaOpen);
  TClientDataSet* d = wEntrada ? FClientDataSetTotEntUF : FClientDataSetTotSaiUF;
  const bool wGravaConjunto = !OpcaoExatamente(1) && d != nullptr && d->Active();
  std::map<int, Currency> wSomas;
  for (w->First(); !w->Eof(); w->Next()) {
    const int wEmp = w->FN("BDCODEMP").AsInteger();
    const Currency wValor = w->FN("BDVALORNOTA").AsCurrency();
    wSomas[wEmp] += wValor;
    if (!wGravaConjunto) continue;
    rel_dasn::EditaOuInclui(d, {{"BDCODEMP", Variant(wEmp)}, {"BDUF", Variant(w->FN("BDUF").AsString())}}, "BDVALOR");
    d->SetValue("BDVALOR", Variant(d->AsCurrency("BDVALOR") + wValor));
    d->Post();
  }
  AtualizaLinhasTotal(prEmpresas, wEntrada ? "14" : "15", {"12", "13"}, wSomas, true,
                      wEntrada ? FTotEntUFEmp : FTotSaiUFEmp);
}

void TApuracao_Configuravel_Rel_Dasn_MGR::pCalcTotProdutorRural(const std::string& /*prMovimento*/,
                                                               const std::vector<int>& prEmpresas) {
  if (prEmpresas.empty()) return;
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(
      "select ENT.BDCODEMP, UF.BDSIGLAUF, CID.BDNOMCID, CID.BDCODFED, sum(ENT.BDVALORNOTA) as BDVALORNOTA "
      "from OKA_EMP_TMOVENT ENT "
      "left join SP_CONSULTA_TERCEIROREF(ENT.BDREFLAN, ENT.BDCODTER) TER on (TER.BDCODTER = ENT.BDCODTER) "
      "join TCIDADE CID on (CID.BDCODCID = TER.BDCODCID) "
      "join TUF UF on (UF.BDCODUF = CID.BDCODUF) "
      "where ENT.BDCODEMP in (" + rel_dasn::ListaNumeros(prEmpresas) + ") and ENT.BDDATAEMISSAO between " +
          QuotedStr(FDataIniStr) + " and " + QuotedStr(FDataFimStr) + " and " +
          TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("ENT") +
          " and coalesce(TER.BDPRURALTER, 'FALSE') = 'TRUE' and char_length(TER.BDCGCTER) = 14 "
          "group by 1, 2, 3, 4 order by 1, 2, 3",
      eaOpen);
  TClientDataSet* d = FClientDataSetTotPRuralEntUF;
  std::map<int, Currency> wSomas;
  for (w->First(); !w->Eof(); w->Next()) {
    const int wEmp = w->FN("BDCODEMP").AsInteger();
    const Currency wValor = w->FN("BDVALORNOTA").AsCurrency();
    wSomas[wEmp] += wValor;
    if (d == nullptr || !d->Active()) continue;
    d->Append();
    d->SetValue("BDCODEMP", Variant(wEmp));
    d->SetValue("BDUF", Variant(w->FN("BDSIGLAUF").AsString()));
    d->SetValue("BDCIDADE", Variant(Copy(w->FN("BDNOMCID").AsString(), 1, 50)));
    d->SetValue("BDCODFED", w->FN("BDCODFED").AsVariant());
    d->SetValue("BDVALORNOTA", Variant(wValor));
    d->Post();
  }
  AtualizaLinhasTotal(prEmpresas, "19", {"20"}, wSomas, false, {});
}

void TApuracao_Configuravel_Rel_Dasn_MGR::pGetComunTrans(const std::vector<int>& prEmpresas, TClientDataSet* prDataSet,
                                                        const std::string& prOrdenacao,
                                                        const std::vector<int>& prBases) {
  if (prEmpresas.empty() || prBases.empty()) return;
  std::unique_ptr<TSQLMGR> w(TSQLMGR::CreateMgr(nullptr));
  w->CommandText(
      "select sn.bdcodemp, cid.bdnomcid, uf.bdsiglauf, cid.bdcodfed, sum(sn.bdvlrbase) as bdvlrbase "
      "from oka_emp_tmovsaisn sn "
      "join oka_emp_tmovsai sai on (sai.bdcodemp = sn.bdcodemp and sai.bdchave = sn.bdchave) "
      "left join tcidade cid on (cid.bdcodcid = sai.bdcodcid) "
      "left join tuf uf on (uf.bdcoduf = cid.bdcoduf) "
      "where sn.bdcodemp in (" + rel_dasn::ListaNumeros(prEmpresas) + ") and sn.bdcodbasesn in (" +
          rel_dasn::ListaNumeros(prBases) + ") and sn.bdvlrbase > 0 and sai.bddataemissao between " +
          QuotedStr(FDataIniStr) + " and " + QuotedStr(FDataFimStr) + " and " +
          TVerificaoNotasCanceladas::GetSQLDiferenteCancelada("sai") + " group by 1, 2, 3, 4 order by 1, 2, 3",
      eaOpen);
  const bool wSoArquivo = OpcaoExatamente(1);
  std::map<int, Currency> wSomas;
  for (w->First(); !w->Eof(); w->Next()) {
    const int wEmp = w->FN("BDCODEMP").AsInteger();
    const Currency wValor = w->FN("BDVLRBASE").AsCurrency();
    wSomas[wEmp] += wValor;
    if (prDataSet == nullptr || !prDataSet->Active()) continue;
    rel_dasn::EditaOuInclui(prDataSet,
                            {{"BDCODEMP", Variant(wEmp)},
                             {"BDCIDADE", Variant(Copy(w->FN("BDNOMCID").AsString(), 1, 50))},
                             {"BDUF", Variant(w->FN("BDSIGLAUF").AsString())}},
                            "BDVALOR");
    prDataSet->SetValue("BDCODFED", w->FN("BDCODFED").AsVariant());
    if (!wSoArquivo) prDataSet->SetValue("BDVALOR", Variant(prDataSet->AsCurrency("BDVALOR") + wValor));
    prDataSet->Post();
  }
  // The file gives transport amounts only: communication never takes the transport file total.
  static const std::map<int, Currency> wSemArquivo;
  const bool wTransporte = prDataSet != nullptr && prDataSet == FClientDataSetTrans;
  AtualizaLinhasTotal(prEmpresas, prOrdenacao, {"15", "16"}, wSomas, true, wTransporte ? FTotTransEmp : wSemArquivo);
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCampoClientDataSetTotUF(TComponent* prDataSource) {
  for (TClientDataSet* c : {FClientDataSetTotEntUF, FClientDataSetTotSaiUF})
    rel_dasn::DefineConjunto(c, prDataSource, {{"BDCODEMP", ftInteger, 0}, {"BDUF", ftString, 2}, {"BDVALOR", ftCurrency, 0}},
                             "BDCODEMP;BDUF");
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCampoClientDataSetISS(TComponent* prDataSource) {
  rel_dasn::DefineConjunto(FClientDataSetISS, prDataSource,
                           {{"BDCODEMP", ftInteger, 0}, {"BDCIDADE", ftString, 50}, {"BDUF", ftString, 2},
                            {"BDVALOR", ftCurrency, 0}, {"BDCODFED", ftInteger, 0}},
                           "BDCODEMP;BDCIDADE;BDUF");
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCampoClientDataSetComunTrans(TComponent* prDataSource) {
  for (TClientDataSet* c : {FClientDataSetComun, FClientDataSetTrans})
    rel_dasn::DefineConjunto(c, prDataSource,
                             {{"BDCODEMP", ftInteger, 0}, {"BDCIDADE", ftString, 50}, {"BDUF", ftString, 2},
                              {"BDVALOR", ftCurrency, 0}, {"BDCODFED", ftInteger, 0}},
                             "BDCODEMP;BDCIDADE;BDUF");
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCampoClientDataSetTotPRuralUF(TComponent* prDataSource) {
  rel_dasn::DefineConjunto(FClientDataSetTotPRuralEntUF, prDataSource,
                           {{"BDCODEMP", ftInteger, 0}, {"BDUF", ftString, 2}, {"BDCIDADE", ftString, 50},
                            {"BDCODFED", ftInteger, 0}, {"BDVALORNOTA", ftCurrency, 0}},
                           "BDCODEMP;BDUF;BDCIDADE");
}

void TApuracao_Configuravel_Rel_Dasn_MGR::SetCampoClientDataSetBrisa() {
  if (FClientDataSetBrisa == nullptr) FClientDataSetBrisa = new TClientDataSet(this);
  rel_dasn::DefineConjunto(FClientDataSetBrisa, nullptr,
                           {{"BDANO", ftInteger, 0}, {"BDCNPJMATRIZ", ftString, 18}, {"BDCNPJEMP", ftString, 18},
                            {"BDCODCONF", ftString, 10}, {"BDVALOR", ftCurrency, 0}, {"BDCIDADE", ftString, 50},
                            {"BDUF", ftString, 2}},
                           "BDANO;BDCNPJMATRIZ;BDCNPJEMP;BDCODCONF");
}

void TApuracao_Configuravel_Rel_Dasn_MGR::CarregaArquivoBrisa() {
  if (FClientDataSetBrisa == nullptr || !FClientDataSetBrisa->Active()) SetCampoClientDataSetBrisa();
  if (FIntegraContador || FArquivo == nullptr || !FArquivo->Enabled()) return;
  const std::string wCaminho = Trim(FArquivo->Text());
  if (wCaminho.empty() || !std::filesystem::is_regular_file(wCaminho)) return;
  if (!(OpcaoE(1) || OpcaoE(2))) return;
  TStringList wLinhas;
  wLinhas.LoadFromFile(wCaminho);
  TSQLMGR* wCidade = getSQLMgr_do_Pool();
  try {
    for (int i = 0; i < wLinhas.Count(); ++i) {
      const std::string wLinha = wLinhas[i];
      if (Trim(wLinha).empty()) continue;
      std::vector<std::string> c = SplitCamposLinha(wLinha, '|');
      c.resize(7);
      const std::string wPrefixo = "Arquivo do Brisa " + wCaminho + ", linha " + std::to_string(i + 1) + ": ";
      int wAno = 0;
      if (!TryStrToInt(Trim(c[0]), wAno)) throw Exception(wPrefixo + "ano inválido \"" + c[0] + "\".");
      Currency wValor;
      // The value is written with a decimal comma ("1.234,56"), read the same in any locale.
      if (!Currency::TryParse(Trim(c[4]), wValor)) throw Exception(wPrefixo + "valor inválido \"" + c[4] + "\".");
      std::string wNomeCidade;
      int wIBGE = 0;
      if (!Trim(c[5]).empty() && TryStrToInt(Trim(c[5]), wIBGE)) {
        wCidade->CommandText("select first 1 BDNOMCID from tCIDADE where BDCODIBGE = " + std::to_string(wIBGE), eaOpen);
        if (!wCidade->IsEmpty()) wNomeCidade = wCidade->FN("BDNOMCID").AsString();
      }
      FClientDataSetBrisa->Append();
      FClientDataSetBrisa->SetValue("BDANO", Variant(wAno));
      FClientDataSetBrisa->SetValue("BDCNPJMATRIZ", Variant(c[1]));
      FClientDataSetBrisa->SetValue("BDCNPJEMP", Variant(c[2]));
      FClientDataSetBrisa->SetValue("BDCODCONF", Variant(c[3]));
      FClientDataSetBrisa->SetValue("BDVALOR", Variant(wValor));
      FClientDataSetBrisa->SetValue("BDCIDADE", Variant(wNomeCidade));
      FClientDataSetBrisa->SetValue("BDUF", Variant(c[6]));
      FClientDataSetBrisa->Post();
    }
  } catch (...) {
    devolveSQLMgr_Pool(wCidade);
    FClientDataSetBrisa->EmptyDataSet();
    throw;
  }
  devolveSQLMgr_Pool(wCidade);
}

void TApuracao_Configuravel_Rel_Dasn_MGR::GetLayoutBrisa() {
  if (FClientDataSetBrisa == nullptr || FClientDataSetBrisa->IsEmpty()) return;
  TSQLMGR* wFormulas = FParser->FDAOFormulas;
  const int wAno = GetRefInicial() / 100;
  const int wQuadro = wFormulas->FN("BDCODQDASN").AsInteger();
  const int wCampo = wFormulas->FN("BDNUMCAMPODASN").AsInteger();
  TClientDataSet* b = FClientDataSetBrisa;
  if (wQuadro == 2) {
    if (wCampo == 2 || wCampo == 3) return;
    const int wBusca = wCampo == 16 ? 8 : wCampo;
    if (b->FindKey({Variant(wAno), Variant(FCNPJMatrizAtual), Variant(std::string()), Variant(std::to_string(wBusca))})) {
      FValCampo = Variant(b->AsCurrency("BDVALOR").ToDouble());
      GravaResult();
      FImportouBrisa = true;
    }
    return;
  }
  if (wQuadro != 3) return;
  std::string wItem = Trim(wFormulas->FN("BDNUMITEM").AsString());
  if (!wItem.empty() && wItem[0] == '0') wItem.erase(0, 1);
  const std::string wCNPJEmp = (wEmpresaMgr && wEmpresaMgr->Active() && !wEmpresaMgr->IsEmpty())
                                   ? wEmpresaMgr->FN("BDCNPJEMP").AsString() : std::string();
  const std::vector<Variant> wChave = {Variant(wAno), Variant(FCNPJMatrizAtual), Variant(wCNPJEmp), Variant(wItem)};
  if (!b->FindKey(wChave)) return;
  if (wCampo < 12 || wCampo > 16) {
    FValCampo = Variant(b->AsCurrency("BDVALOR").ToDouble());
    GravaResult();
    FImportouBrisa = true;
    return;
  }
  if (wCampo == 15) return;
  auto wMesmaChave = [&]() {
    return b->AsInteger("BDANO") == wAno && b->AsString("BDCNPJMATRIZ") == FCNPJMatrizAtual &&
           b->AsString("BDCNPJEMP") == wCNPJEmp && b->AsString("BDCODCONF") == wItem;
  };
  for (; !b->Eof() && wMesmaChave(); b->Next()) {
    const std::string wUF = Trim(b->AsString("BDUF")), wCidade = Trim(b->AsString("BDCIDADE"));
    const Currency wValor = b->AsCurrency("BDVALOR");
    TClientDataSet* d = nullptr;
    std::vector<Variant> wChaveDet;
    if (wCampo == 12 || wCampo == 13) {
      if (wUF.empty()) continue;
      d = wCampo == 12 ? FClientDataSetTotEntUF : FClientDataSetTotSaiUF;
      wChaveDet = {Variant(FEmpAtu), Variant(wUF)};
    } else {
      if (wUF.empty() || wCidade.empty()) continue;
      d = wCampo == 14 ? FClientDataSetISS : FClientDataSetTrans;
      wChaveDet = {Variant(FEmpAtu), Variant(wCidade), Variant(wUF)};
    }
    if (d == nullptr || !d->Active()) continue;
    if (d->FindKey(wChaveDet)) {
      d->Edit();
    } else {
      d->Append();
      d->SetValue("BDCODEMP", Variant(FEmpAtu));
      d->SetValue("BDUF", Variant(wUF));
      if (wChaveDet.size() == 3) d->SetValue("BDCIDADE", Variant(wCidade));
      d->SetValue("BDVALOR", Variant(Currency()));
    }
    d->SetValue("BDVALOR", Variant(d->AsCurrency("BDVALOR") + wValor));
    d->Post();
    if (wCampo == 12) {
      FTotEntUF += wValor;
      FTotEntUFEmp[FEmpAtu] += wValor;
    }
    if (wCampo == 13) {
      FTotSaiUF += wValor;
      FTotSaiUFEmp[FEmpAtu] += wValor;
    }
    if (wCampo == 16) {
      FTotTrans += wValor;
      FTotTransEmp[FEmpAtu] += wValor;
    }
    FImportouBrisa = true;
  }
}

void TApuracao_Configuravel_Rel_Dasn_MGR::AbreConsultaSocios(const std::string& prFiltroSocio) {
  const std::string wRefFinal = std::to_string(GetRefFinal());
  const std::string wIni = QuotedStr(FDataIniStr), wFim = QuotedStr(FDataFimStr);
  const std::string wCodigo = FSomarRendFiliaisSoc ? "(SELECT RESULT FROM SP_TIRATODOSSINAIS(SEL.BDCGCCEISOC))"
                                                   : "SEL.BDCODSOC";
  const std::string wSQL =
      "WITH SELECAO AS (SELECT SOC.BDNOMSOC, SOC.BDCGCCEISOC, SOC.BDCODEMP, SOC.BDCODSOC, COT.BDRENISECOTA, "
      "COT.BDRENTRICOTA, COT.BDPRESCOTA, COT.BDIRFONTCOTA, IIF(C.BDCODEMP IS NULL, COT.BDREFCOTA, " + wRefFinal +
      ") AS BDREFCOTA "
      "FROM VW_EMPRESAS_TSOC_REF SOC "
      "LEFT JOIN (SELECT soc.BDCODEMP, soc.BDCODSOC, MAX(soc.bdREFCOTA) AS BDREFCOTA FROM EMPRESAS_TSOCCOTAS soc "
      "WHERE soc.bdREFCOTA <= " + QuotedStr(wRefFinal) + " GROUP BY soc.BDCODEMP, soc.BDCODSOC) ULT "
      "ON (ULT.BDCODEMP = SOC.BDCODEMP AND ULT.BDCODSOC = SOC.BDCODSOC) "
      "LEFT JOIN EMPRESAS_TSOCCOTAS COT ON (COT.BDCODEMP = ULT.BDCODEMP AND COT.BDCODSOC = ULT.BDCODSOC AND "
      "COT.BDREFCOTA = ULT.BDREFCOTA) "
      "LEFT JOIN (SELECT DISTINCT D.BDCODEMP, D.BDCPFCOL FROM HDW_EMP_TCOLCON_DOC D) C ON (C.BDCODEMP = SOC.BDCODEMP "
      "AND C.BDCPFCOL = SOC.BDCGCCEISOC) "
      "WHERE (" + prFiltroSocio + ") AND ((SOC.BDDATAENTSOC < " + wIni + ") OR (SOC.BDDATAENTSOC BETWEEN " + wIni +
      " AND " + wFim + ")) AND ((SOC.BDDATASAISOC IS NULL) OR (SOC.BDDATASAISOC > " + wFim + "))), "
      "GRUPO AS (SELECT SEL.BDCGCCEISOC, " + wCodigo + " AS BDCODSOC, SUM(SEL.BDRENISECOTA) AS BDRENISECOTA, "
      "SUM(SEL.BDRENTRICOTA) AS BDRENTRICOTA, SUM(SEL.BDIRFONTCOTA) AS BDIRFONTCOTA, MAX(SEL.BDREFCOTA) AS BDREFCOTA "
      "FROM SELECAO SEL GROUP BY SEL.BDCGCCEISOC, 2) "
      "SELECT (SELECT FIRST 1 S1.BDNOMSOC FROM SELECAO S1 WHERE S1.BDCGCCEISOC = G.BDCGCCEISOC) AS BDNOMSOC, "
      "G.BDCGCCEISOC, G.BDRENISECOTA, G.BDRENTRICOTA, "
      "(SELECT FIRST 1 S2.BDPRESCOTA FROM SELECAO S2 WHERE S2.BDCGCCEISOC = G.BDCGCCEISOC AND "
      "S2.BDREFCOTA = G.BDREFCOTA) AS BDPRESCOTA, G.BDIRFONTCOTA, G.BDREFCOTA, G.BDCODSOC "
      "FROM GRUPO G ORDER BY G.BDCGCCEISOC, G.BDCODSOC";
  wSqlSocio->CommandText(wSQL, eaOpen);
}

Variant TApuracao_Configuravel_Rel_Dasn_MGR::GetRendimentoIsentoSocio(const std::string& prFormula,
                                                                      const std::string& prCodigoSocio, int prReferencia,
                                                                      const std::string& prInicio,
                                                                      const std::string& prFim) {
  auto wAvalia = [&](const std::string& f) {
    return FParser->Execute(f, FEmpAtu, std::to_string(prReferencia), prInicio, prFim, FPerApu, FWhereEmp, "");
  };
  std::string wResto = StringReplace(prFormula, "TTSOCRENDISENTOS", "", {rfReplaceAll, rfIgnoreCase});
  wResto = StringReplace(wResto, "TTSOCDISTRIBLUCRO", "", {rfReplaceAll, rfIgnoreCase});
  if (!Trim(prFormula).empty() && !rel_dasn::TemLetra(wResto)) {
    std::string w;
    for (char c : prFormula)
      if (!std::isspace(static_cast<unsigned char>(c))) w += c;
    w = StringReplace(w, "TTSOCRENDISENTOS()", "TTSOCRENDISENTOS(" + prCodigoSocio + ")", {rfReplaceAll, rfIgnoreCase});
    w = StringReplace(w, "TTSOCDISTRIBLUCRO()", "TTSOCDISTRIBLUCRO(" + prCodigoSocio + ")", {rfReplaceAll, rfIgnoreCase});
    return wAvalia(w);
  }
  Variant a = wAvalia("TTSOCRENDISENTOS(" + prCodigoSocio + ")");
  Variant b = wAvalia("TTSOCDISTRIBLUCRO(" + prCodigoSocio + ")");
  return Variant((a.IsNull() ? 0.0 : a.AsFloat()) + (b.IsNull() ? 0.0 : b.AsFloat()));
}

bool TApuracao_Configuravel_Rel_Dasn_MGR::GravaSocios(int& prContador) {
  static const char* const wSufixos[] = {"", ".1", ".2", ".3", ".4", ".5", ".6"};
  const int wTipo = rel_dasn::TipoLinhaSocio(FDescricao);
  if (wTipo == 0 || wSqlSocio == nullptr || !wSqlSocio->Active() || wSqlSocio->IsEmpty()) return false;
  const int wRefFim = GetRefFinal();
  const Variant wValorFormula = FValCampo;
  const std::string wFormula = FParser->FDAOFormulas->FN(FCampoFormula).AsString();
  auto* wParser = dynamic_cast<TParserYK*>(FParser);
  int wNumero = 7;
  for (wSqlSocio->First(); !wSqlSocio->Eof(); wSqlSocio->Next(), ++wNumero) {
    const std::string wCodigo = wSqlSocio->FN("BDCODSOC").AsString();
    if (wParser) wParser->SetCPFSocioDefis(wCodigo);
    const Variant wRefCota = wSqlSocio->FN("BDREFCOTA").AsVariant();
    FValCampo = wValorFormula;
    if (wTipo == 1) {
      FValCampo = Variant(wSqlSocio->FN("BDNOMSOC").AsString());
    } else if (wTipo == 2) {
      FValCampo = Variant(wSqlSocio->FN("BDCGCCEISOC").AsString());
    } else if (wTipo == 5) {
      if (FRefAtu == wRefFim) FValCampo = Variant(wSqlSocio->FN("BDPRESCOTA").AsFloat());
    } else {
      const std::string wAno = std::to_string(FRefAtu / 100);
      const std::string wInicio = "01/01/" + wAno, wFim = "31/12/" + wAno;
      const bool wMesmoMes = !wRefCota.IsNull() && FRefAtu % 100 == wRefCota.AsInteger() % 100;
      int wReferencia = 0;
      if (wMesmoMes)
        wReferencia = wTipo == 3 ? FRefAtu : wRefCota.AsInteger();
      else if (wRefCota.IsNull() && FRefAtu == wRefFim)
        wReferencia = FRefAtu;
      if (wReferencia == 0) {
        FValCampo = Variant(0.0);
      } else if (wTipo == 3) {
        FValCampo = GetRendimentoIsentoSocio(wFormula, wCodigo, wReferencia, wInicio, wFim);
      } else {
        const std::string wFuncao = wTipo == 4 ? "TTSOCRENDTRIBUTAVEL(" : "TTSOCIMPIRRETIDO(";
        FValCampo = FParser->Execute(wFuncao + wCodigo + ")", FEmpAtu, std::to_string(wReferencia), wInicio, wFim,
                                     FPerApu, FWhereEmp, "");
      }
    }
    wOrdenacao = rel_dasn::DoisDigitos(wNumero) + wSufixos[wTipo];
    GravaResult();
    prContador = wNumero + 1;
  }
  return true;
}

void TApuracao_Configuravel_Rel_Dasn_MGR::Execute(TComponent* prOwner) {
  FTotEntUF = FTotSaiUF = FTotTrans = Currency();
  FTotEntUFEmp.clear();
  FTotSaiUFEmp.clear();
  FTotTransEmp.clear();
  FAbandonarCalculo = false;
  std::unique_ptr<TSQLMGR> wSelecao(TSQLMGR::CreateMgr(nullptr));
  CarregaEmpresasSelecionadas(wSelecao.get());

  std::vector<int> wCalculadas;
  FOwner = prOwner;
  wSqlSocio = TSQLMGR::CreateMgr(prOwner);
  std::unique_ptr<TSQLMGR> wGrupo(TSQLMGR::CreateMgr(nullptr));
  wEmpresaMgr = wGrupo.get();
  FStatusProgresso = TfrStatusProcesso::createStatusProcess(prOwner);
  FStatusProgresso->setProcessCaption("Calculando fórmulas, aguarde...");

  auto wFim = [&]() {
    LiberaParser();
    SetFinalizaBarra();
    delete FStatusProgresso;
    FStatusProgresso = nullptr;
    wEmpresaMgr = nullptr;
    delete wSqlSocio;
    wSqlSocio = nullptr;
  };

  try {
    SetNomeCampoTabela();
    SetCriaParser();
    if (auto* wParser = dynamic_cast<TParserYK*>(FParser)) {
      wParser->SetConsolidarMatrizFilialDefis(FSomarRendFiliaisSoc);
      wParser->SetConsiderarSociosInativos(FExportarSocInativos);
    }
    if (FInconsistencias) {
      ValidarConfiguracao();
      if (FInconsistencias->Count() > 0) {
        FInconsistencias->Execute();
        wFim();
        return;
      }
    }
    FWhereEmp = GetSQLMatrizFilial();
    std::string wFiltroSocio = StringReplace(FWhereEmp, "BDCODEMP", "SOC.BDCODEMP", {rfReplaceAll, rfIgnoreCase});
    const int wRefIni = GetRefInicial(), wRefFim = GetRefFinal();
    if (FRefInicial) {
      FDataIni = PrimeiroDiaRefBarras(wRefIni);
      FDataIniStr = rel_dasn::DoisDigitos(wRefIni % 100) + "/01/" + std::to_string(wRefIni / 100);
      FDataFim = UltimoDiaRefBarras(wRefFim);
      FDataFimStr = rel_dasn::DoisDigitos(wRefFim % 100) + "/" + std::to_string(GetUltimoDiaRef(wRefFim)) + "/" +
                    std::to_string(wRefFim / 100);
    }
    // The file is read before the work table is emptied: a bad line stops the run with nothing lost.
    SetCampoClientDataSetBrisa();
    CarregaArquivoBrisa();
    LimpaTabela();
    FImportouBrisa = false;

    // The document functions (VCS and the like) read the documents of the selected companies and of
    // their branches over the period at once, and answer each company and month from memory.
    if (wRefIni / 100 >= 1900 && wRefFim >= wRefIni) {
      std::vector<int> wLidas;
      for (wSelecao->First(); !wSelecao->Eof(); wSelecao->Next()) wLidas.push_back(wSelecao->FN("BDCODEMP").AsInteger());
      std::sort(wLidas.begin(), wLidas.end());
      const size_t wSelecionadas = wLidas.size();
      Conexao().PercorreSQL("select BDCODEMP, BDCODMATRIZ from TEMPRESAS where BDCODMATRIZ is not null",
                            [&](const std::vector<Variant>& r) {
                              if (std::binary_search(wLidas.begin(), wLidas.begin() + wSelecionadas,
                                                     static_cast<int>(r[1].AsInt64Def())))
                                wLidas.push_back(static_cast<int>(r[0].AsInt64Def()));
                            });
      FParser->SetLeituraAntecipada(std::move(wLidas), RefToFirstDay(wRefIni), RefToLastDay(wRefFim));
    }
    int wQtdEmpresas = wSelecao->RecordCount(), wQtdMeses = 0;
    for (int r = wRefIni; r > 0 && r <= wRefFim; r = GetDecMesRef(r, -1)) ++wQtdMeses;

    int wIndice = 0;
    for (wSelecao->First(); !wSelecao->Eof(); wSelecao->Next(), ++wIndice) {
      if (FStatusProgresso->getCancel()) break;
      const int wEmpresa = wSelecao->FN("BDCODEMP").AsInteger();
      FEmpAtu = wEmpresa;
      if (!FSomarRendFiliaisSoc) wFiltroSocio = "SOC.BDCODEMP = " + std::to_string(wEmpresa);
      if (wSelecao->FN("BDCODMATRIZ").AsInteger() != 0) continue;
      if (wSelecao->FN("BDCODENQFED").AsInteger() == 3) {
        if (FInconsistencias)
          FInconsistencias->Add_Atencao("Empresa: " + std::to_string(wEmpresa) + " não está enquadrada no Simples Nacional.");
        continue;
      }
      FStatusProgresso->setPrimaryStatusLabel("Empresa: " + std::to_string(wEmpresa) + "-" +
                                              Copy(wSelecao->FN("BDNOMEMP").AsString(), 1, 30));
      FStatusProgresso->setPrimaryStatusProgress(wQtdEmpresas ? (wIndice + 1) * 100 / wQtdEmpresas : 100);
      if (!FIntegraContador) FStatusProgresso->ProcessMessages();
      FCNPJMatrizAtual = wSelecao->FN("BDCNPJEMP").AsString();
      AbreConsultaSocios(wFiltroSocio);

      int wIndiceMes = 0;
      for (int r = wRefIni; r > 0 && r <= wRefFim; r = GetDecMesRef(r, -1), ++wIndiceMes) {
        FParser->SetMatrizFilial(true);
        SetCarregaFormulasQuadro2();
        FRefAtu = r;
        FStatusProgresso->setSecondaryStatusLabel(" Referência: " + GetRefComBarras(r));
        FStatusProgresso->setSecondaryStatusProgress(wQtdMeses ? (wIndiceMes + 1) * 100 / wQtdMeses : 100);
        const int wFiltro = GetFiltroQuadro();
        if (wFiltro == 0 || wFiltro == 2) {
          Calcular();
          CompletaCalculo();
        }
        if (wFiltro == 0 || wFiltro > 2) {
          FParser->SetMatrizFilial(false);
          wGrupo->CommandText("select bdcodemp, BDCNPJEMP, bdcodmatriz from tempresas where (BDCODMATRIZ = " +
                                  std::to_string(wEmpresa) + ") or (bdcodemp = " + std::to_string(wEmpresa) +
                                  ") order by BDCODMATRIZ",
                              eaOpen);
          for (wGrupo->First(); !wGrupo->Eof(); wGrupo->Next()) {
            FEmpAtu = wGrupo->FN("BDCODEMP").AsInteger();
            SetCarregaFormulasDemaisQuadros();
            Calcular();
            CompletaCalculo();
            if (std::find(wCalculadas.begin(), wCalculadas.end(), FEmpAtu) == wCalculadas.end())
              wCalculadas.push_back(FEmpAtu);
          }
          FEmpAtu = wEmpresa;
        }
      }
    }
    pCalcTotUF("E", wCalculadas);
    pCalcTotUF("S", wCalculadas);
    pCalcTotProdutorRural("E", wCalculadas);
    pGetISS(wCalculadas);
    pGetComunTrans(wCalculadas, FClientDataSetComun, "17", {20, 21});
    pGetComunTrans(wCalculadas, FClientDataSetTrans, "18", {18, 19});
    if (FInconsistencias && FInconsistencias->Count() > 0) FInconsistencias->Execute();
    if (FClientDataSetBrisa && !FClientDataSetBrisa->IsEmpty() && !FImportouBrisa)
      DlgInfOk("Não foram encontrados dados no arquivo do Brisa para essa empresa!");
  } catch (...) {
    wFim();
    throw;
  }
  wFim();
}

}  // namespace escrita
