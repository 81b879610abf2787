/*
 * Stages outgoing documents from a folder of fixed-width text files and hands them to a review.
 * Execute creates the managers, lets ValidaArquivos choose and order the files, and has LeArquivo
 * stage the registry lines at once while it notes just the byte positions of master and item
 * lines. LeDocumentos then goes back to those positions document by document, so SetDadosMestre
 * writes the exit and its entry in FListaNotas before SetDadosItens needs its key. Exits and their
 * child rows go to session tables in packets of documents, whereas participants, products and
 * units stay in memory for the review. A failed or cancelled run discards its session.
 */
#include "import/other/uImportacaoICMS115DBMgr.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "core/uOKA_BASE_TTABTIPOSERTFDBMGR.h"
#include "core/uYKTypes.h"
#include "core/uTCADPRO_VINCDBMGR.h"
#include "core/uTERCEIROMGR.h"
#include "core/uUnidadeMedidaDBMGR.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TC510_D510DBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TD530SAIDBMGR.h"
#include "import/framework/uBasesSNImportacao.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "import/other/uImportacaoC510_D510.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "import/writers/uImportacaoMovProPadrao.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/String_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/ImportacaoCadProdutos.h"
#include "platform/kvt/dao/ImportacaoCadTerceiros.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TERCEIRO_REFMGR.h"
#include "platform/kvt/dao/TPARGERMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"

namespace escrita {

namespace uImportacaoICMS115DBMgr_ {

constexpr const char* cTelaRevisaoICMS115 = "TfrImportacaoSpedTreeView";
constexpr int cTipoICMS115 = 136;
// Used in two places: the packet size given to the exits' manager, and the last resort of Pacote
// when neither FPacote nor the manager supplies a size. Packets of documents are governed by the
// next constant instead.
constexpr int cPacoteICMS115 = 500;
// Documents staged at a time, each with its masters, items, product lines and SPED rows.
constexpr int cDocumentosPacoteICMS115 = 200;

// The staged manager with its staged children, at any depth (the manager first), and the C510/D510
// rows of the product lines.
std::vector<TDAOFactory*> ArvoreSessaoICMS115(TDAOFactory* prDAO) {
  std::vector<TDAOFactory*> w;
  std::function<void(TDAOFactory*)> wJunta = [&](TDAOFactory* d) {
    // A manager that is not in session mode ends the descent, so its own children are not visited
    // either. The search in w keeps a manager reached by two paths from being listed, sent and
    // cleared twice.
    if (!d || !d->GetHugeFileForTpIntegracao() || std::find(w.begin(), w.end(), d) != w.end()) return;
    w.push_back(d);
    for (TDAOFactory* f : d->GetAggregates()) wJunta(f);
    // The C510 and D510 managers are asked for through their own getters, in addition to the walk
    // over GetAggregates.
    if (auto* s = dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(d)) {
      wJunta(s->GetDAOC510());
      wJunta(s->GetDAOD510());
    }
  };
  wJunta(prDAO);
  return w;
}

// The rows a staged manager and its staged children hold sent to the session in one unit of work.
void EnviaArvoreICMS115(TDAOFactory* prDAO) {
  const std::vector<TDAOFactory*> w = ArvoreSessaoICMS115(prDAO);
  // With nothing pending in the whole tree the call ends here, which makes a repeated forced flush
  // harmless: Execute flushes the exits and then calls GravaItens(true), which flushes them again.
  bool wPendente = false;
  for (TDAOFactory* d : w) wPendente = wPendente || d->GetQtdPendentes() > 0;
  if (!wPendente) return;
  // The list was gathered master first and is handed over reversed, so a child comes before its
  // master. The managers are emptied after the joint send returns; if it throws, the loop below is
  // not reached and the rows are still in memory.
  TDAOFactory::CommitRetanningJuntos(std::vector<TDAOFactory*>(w.rbegin(), w.rend()));
  for (TDAOFactory* d : w) d->pLimparDao();
}

// Empty text answers false, as do signs, blanks and decimal points. Callers use it as the guard
// before std::stoi, which would throw on text without digits.
bool SoDigitos(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// A whole number of a field; a field that holds none stops the run.
long long NumeroICMS115(const std::string& prTexto, const char* prCampo) {
  // Blank reads as 0 and leading zeros are accepted: "000000123" gives 123, while "12A" throws and
  // ends the run. The fields passed here are at most 12 characters wide, well within the range of
  // long long.
  const std::string t = Trim(prTexto);
  if (t.empty()) return 0;
  if (!SoDigitos(t)) throw Exception(std::string("Valor inválido no campo ") + prCampo + ": \"" + t + "\".");
  return std::stoll(t);
}

}  // namespace uImportacaoICMS115DBMgr_

using namespace uImportacaoICMS115DBMgr_;

// ---- creation ---------------------------------------------------------------------------------

TImportacaoICMS115DBMGR::TImportacaoICMS115DBMGR(TComponent* prOwner) : TImportacao_EmpresaDataIniFim_Torvane_MGR(prOwner) {}

// Libera runs here, before the base destructor, while the component list it searches still exists.
TImportacaoICMS115DBMGR::~TImportacaoICMS115DBMGR() { Libera(); }

TImportacaoICMS115DBMGR* TImportacaoICMS115DBMGR::CreateMgr(TComponent* prOwner) {
  auto* w = new TImportacaoICMS115DBMGR(prOwner);
  w->Inicializa();
  return w;
}

// Resets just the record counters and the layout year; the lists and indexes of a run are cleared
// by Execute, so one manager can run more than once.
bool TImportacaoICMS115DBMGR::Inicializa() {
  const bool w = TImportacao_EmpresaDataIniFim_Torvane_MGR::Inicializa();
  FRcLancamento = FRcItem = FRcParticipante = FRcProduto = 0;
  FAnoLayout = 0;
  return w;
}

// Through the error_code a folder that cannot be opened gives an empty list instead of an
// exception. The sort is needed because directory iteration has no guaranteed order, and this
// order later decides which file supplies the base name and in which order documents and items are
// read.
void TImportacaoICMS115DBMGR::SetPasta(const std::string& prPasta) {
  FPasta = prPasta;
  FArquivo.FFileList.clear();
  std::error_code e;
  for (const auto& a : std::filesystem::directory_iterator(prPasta, e))
    FArquivo.FFileList.push_back(a.path().string());
  std::sort(FArquivo.FFileList.begin(), FArquivo.FFileList.end());
}

// Frees what the last CriaDAONodos created and may be called repeatedly. The lists of plain
// pointers and the C510/D510 writer go first, because they refer to managers deleted in the loop.
void TImportacaoICMS115DBMGR::Libera() {
  FListaDAO.clear();
  FListaSessao.clear();
  FListaDAODependentes.clear();
  FListaDAOInconsistencias.clear();
  FImportacaoC510_D510.reset();
  // Deletes newest first, so the writers go before the managers they were given. A stored pointer
  // is compared with the components still owned before it is deleted: one that has already gone,
  // for instance with another object, is dropped without being touched.
  while (!FObjetosRun.empty()) {
    TComponent* c = FObjetosRun.back();
    FObjetosRun.pop_back();
    bool wVivo = false;
    for (int i = 0; i < ComponentCount() && !wVivo; ++i) wVivo = Components(i) == c;
    if (wVivo) delete c;
  }
  // The pointers are cleared because other methods test them, for example PreencheListaDao, which
  // answers an empty list when FLancamentoSaidaDao is null.
  FDAOEmpresaSQL = nullptr;
  FDAOAcoesTroca = nullptr;
  FNaturezas = nullptr;
  FUnidadeMedidaDAO = nullptr;
  FParticipanteDAO = nullptr;
  FRefParticipanteDAO = nullptr;
  FCadPro_VincDAO = nullptr;
  FLancamentoSaidaDao = nullptr;
  FLancamentoItemSaidaDAO = nullptr;
  FOKA_EMP_TMOVPROSAIDAO = nullptr;
  FOKA_EMP_TC500SAIDAO = nullptr;
  FOKA_EMP_TD500SAIDAO = nullptr;
  FOKA_BASE_TTABTIPOSERTFSql = nullptr;
  FParGer = nullptr;
  FImportacaoCadTerceiros = nullptr;
  FImportacaoCadProdutos = nullptr;
  FImportacaoLancamentoSaida = nullptr;
  FImportacaoItemLancamentoSaida = nullptr;
  FImportacaoMovProSai = nullptr;
  FImportacaoC500Sai = nullptr;
  FImportacaoD500Sai = nullptr;
}

// Year and month as one number: a start date of 15/03/2017 gives 2017 * 100 + 3 = 201703. Without
// a start date today's month is used.
int TImportacaoICMS115DBMGR::Referencia() const {
  const TDateTime d = FDataIni.Value > 0 ? FDataIni : Date();
  return YearOf(d) * 100 + MonthOf(d);
}

// Rebuilds the whole set of managers and writers for one run. The order matters: a manager must
// exist before the writers that receive its pointer, and the exits' tree must be complete before
// it gets its session number and enters the session list.
void TImportacaoICMS115DBMGR::CriaDAONodos() {
  Libera();
  // Remembers the components owned before this method adds its own, so that Libera later deletes
  // the additions and leaves the others alone.
  std::vector<TComponent*> wJa;
  for (int i = 0; i < ComponentCount(); ++i) wJa.push_back(Components(i));
  const int wRef = Referencia();

  // ValidaArquivos compares the control file with BDCNPJEMP of this row, which is why Execute
  // creates the managers before it validates the files.
  FDAOEmpresaSQL = TEmpresasMGR::CreateMgr(this);
  {
    TTextoSQL q("select * from SP_CONSULTAEMPRESAS_SIS(");
    q << wRef << ", " << FCodEmp << ", 0)";
    FDAOEmpresaSQL->CommandText(q.Texto());
    FDAOEmpresaSQL->First();
  }
  FEhDoSped = TDAOFactory::CampoInteiro(FDAOEmpresaSQL, "BDCODCONFICMSSPED") > 0;
  FDAOAcoesTroca = TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(this, false, false);
  FDAOAcoesTroca->SetDAOAcoesExistentes(FCodEmp, wRef, 0, nullptr, tltAmbos, 0);
  FParGer = TTPARGERMGR::CreateMgr(this);
  FNaturezas = TNaturezaOperacaoMGR::CreateMGR(this, false);
  FNaturezas->CommandText("select * from OKA_BASE_TNATOP");
  FOKA_BASE_TTABTIPOSERTFSql = TOKA_BASE_TTABTIPOSERTFMGR::CreateMgr(this);
  FOKA_BASE_TTABTIPOSERTFSql->GetConsulta();

  // Participants of the run, held for the review (stored ones are found by document).
  FParticipanteDAO = CriaMgrTabela<TTERCEIROMGR>(this, LigacaoTabela("TTERCEIRO", false, true, false, "", "tbTerceiro"));
  FRefParticipanteDAO = TTERCEIRO_REFMGR::CreateMgr(FParticipanteDAO, false, true);
  // The reference rows are owned by the participant manager and linked to it by BDCODTER, so they
  // are not in FObjetosRun and go when their owner goes.
  FParticipanteDAO->CommandText("select * from TTERCEIRO where BDCODTER = -1");
  FParticipanteDAO->AddAggregateDAO(FRefParticipanteDAO);
  FRefParticipanteDAO->SetMasterFields("BDCODTER");
  FImportacaoCadTerceiros = new TImportacaoCadTerceiros(this);
  FImportacaoCadTerceiros->FDAOTerceiro = FParticipanteDAO;
  FImportacaoCadTerceiros->FDAOTerceiro_Ref = FRefParticipanteDAO;

  // Products and units, held for the review.
  FUnidadeMedidaDAO =
      CriaMgrTabela<TUnidadeMedidaMGR>(this, LigacaoTabela("TUNIDADEMEDIDA", false, true, false, "", "tbTUNIDADEMEDIDA"));
  FUnidadeMedidaDAO->CommandText("select * from TUNIDADEMEDIDA");
  FUnidadeMedidaDAO->SetDescricaoTreeViewImportacao(nodo::cUnidadesMedida);
  FCadPro_VincDAO = CriaMgrTabela<TCADPRO_VINCMGR>(this, LigacaoTabela("TCADPRO_VINC", false, true, false, "", "TBTCADPRO_VINC"));
  FCadPro_VincDAO->CommandText("select * from TCADPRO_VINC where BDCODEMP = -1");
  FCadPro_VincDAO->SetDescricaoTreeViewImportacao(nodo::cProdutos);
  FImportacaoCadProdutos = new TImportacaoCadProdutos(this);
  FImportacaoCadProdutos->SetDAOProduto(FCadPro_VincDAO);
  FImportacaoCadProdutos->SetDAOUnidadeMedida(FUnidadeMedidaDAO);
  FImportacaoCadProdutos->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoCadProdutos->SetInconsistencias(FInconsistencias);

  // Exits with their C500/D500 (D530) rows, item lines, product lines and C510/D510 rows, staged in
  // the exits' session in packets.
  FLancamentoSaidaDao = TLancamentoSaidaMGR::CreateMgr(this, false, true, true);
  // Session mode is what ArvoreSessaoICMS115 tests on each manager; without it the exits would be
  // left out of both the packet sending and the session list.
  FLancamentoSaidaDao->ConfiguraHugeFileForTpIntegracao(cPacoteICMS115);
  FLancamentoSaidaDao->SetCodEmpresa(FCodEmp);
  FLancamentoSaidaDao->SetDescricaoTreeViewImportacao("Lançamentos de saída");
  FLancamentoSaidaDao->SetDAONotasExistentes(Variant(FCodEmp), "");
  FOKA_EMP_TC500SAIDAO = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FLancamentoSaidaDao, true, true, true);
  FOKA_EMP_TD500SAIDAO = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FLancamentoSaidaDao, true, true, true);
  FLancamentoSaidaDao->AddAggregateDAO({FOKA_EMP_TC500SAIDAO, FOKA_EMP_TD500SAIDAO});
  FLancamentoItemSaidaDAO = TLancamentoItemSaidaMGR::CreateMgr(FLancamentoSaidaDao, true, true, true);
  FLancamentoSaidaDao->AddAggregateDAO(FLancamentoItemSaidaDAO);
  FLancamentoItemSaidaDAO->SetDAONaturezaOperacao(FNaturezas);
  FLancamentoItemSaidaDAO->CommandText(TLancamentoItemSaidaMGR::GetSQLImportacao(true));
  FOKA_EMP_TMOVPROSAIDAO =
      dynamic_cast<TOKA_EMP_TMOVPROPADRAOMGR*>(FLancamentoItemSaidaDAO->GetDaoAgregado("TOKA_EMP_TMOVPROSAIMGR"));
  // The product-line manager comes from a dynamic_cast and can be null, hence this test and those
  // in DeducaoItem.
  if (FOKA_EMP_TMOVPROSAIDAO) FOKA_EMP_TMOVPROSAIDAO->CommandText(TOKA_EMP_TMOVPROSAIMGR::GetSQLImportacaoSessao());
  // Gives the descendants the session number of the exits. It comes after the children have been
  // attached, and the SQL of this class that touches staged rows selects them by that number.
  TDAOFactory::SetSessaoImpDescendentes(FLancamentoSaidaDao, FLancamentoSaidaDao->GetSessaoImp());

  FImportacaoLancamentoSaida = new TImportacaoLancamentoSaida(this);
  FImportacaoLancamentoSaida->SetChavesPrevistas(true);
  FImportacaoLancamentoSaida->SetDAOLancamento(FLancamentoSaidaDao);
  FImportacaoLancamentoSaida->SetDAOTerceiro(FParticipanteDAO);
  FImportacaoLancamentoSaida->SetDAOAcoesTroca(FDAOAcoesTroca);
  FImportacaoLancamentoSaida->SetInconsistencias(FInconsistencias);
  FImportacaoItemLancamentoSaida = new TImportacaoItemLancamentoSaida(this);
  FImportacaoItemLancamentoSaida->SetDAOItem(FLancamentoItemSaidaDAO);
  FImportacaoItemLancamentoSaida->SetDAOLancPadrao(FLancamentoSaidaDao);
  FImportacaoItemLancamentoSaida->SetDAOAcoesTroca(FDAOAcoesTroca);
  FImportacaoMovProSai = new TImportacaoMovProSai(this);
  FImportacaoMovProSai->SetDAOMovProd(FOKA_EMP_TMOVPROSAIDAO);
  FImportacaoMovProSai->SetImportacaoItemPadrao(FImportacaoItemLancamentoSaida);
  // The product-line writer gets no unit manager: SetDadosItens looks the unit up in
  // FUnidadeMedidaDAO itself and passes the code it finds.
  FImportacaoMovProSai->SetDAOUnidadeMedida(nullptr);
  FImportacaoMovProSai->SetDAOAcoesTroca(FDAOAcoesTroca);
  FImportacaoMovProSai->SetisConvenioICMS11503(true);
  FImportacaoC500Sai = new TImportacaoC500Sai(this);
  FImportacaoC500Sai->SetDAOC500(FOKA_EMP_TC500SAIDAO);
  FImportacaoC500Sai->SetDAOLancPadrao(FLancamentoSaidaDao);
  FImportacaoD500Sai = new TImportacaoD500Sai(this);
  FImportacaoD500Sai->SetDAOD500(FOKA_EMP_TD500SAIDAO);
  FImportacaoD500Sai->SetDAOLancPadrao(FLancamentoSaidaDao);
  FImportacaoC510_D510 = std::make_unique<TImportacaoC510_D510>();
  if (auto* s = dynamic_cast<TOKA_EMP_TMOVPROSAIMGR*>(FOKA_EMP_TMOVPROSAIDAO)) {
    FImportacaoC510_D510->SetOKA_EMP_TC510(s->GetDAOC510());
    FImportacaoC510_D510->SetOKA_EMP_TD510(s->GetDAOD510());
  }

  // What is owned now but was not in wJa belongs to this run. Objects owned by the managers
  // themselves are not direct components here and are not recorded.
  for (int i = 0; i < ComponentCount(); ++i)
    if (std::find(wJa.begin(), wJa.end(), Components(i)) == wJa.end()) FObjetosRun.push_back(Components(i));
  // Has to follow the creation of the exits, since it walks their tree to list the managers whose
  // session rows a failed run removes.
  SetListaSessaoDAO();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CriaDAONodos();
}

void TImportacaoICMS115DBMGR::SetListaSessaoDAO() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetListaSessaoDAO();
  // A failed run leaves no exit or row under them in the session tables.
  for (TDAOFactory* d : ArvoreSessaoICMS115(FLancamentoSaidaDao))
    if (std::find(FListaSessao.begin(), FListaSessao.end(), d) == FListaSessao.end()) FListaSessao.push_back(d);
}

// ---- file names -------------------------------------------------------------------------------

bool TImportacaoICMS115DBMGR::DadosNomeArquivo(const std::string& prNome, char& prTipo, int& prAno, int& prReferencia) {
  prTipo = 0;
  prAno = 0;
  prReferencia = 0;
  // A name of four characters or fewer has no room for a root before the extension; without this
  // test the subtraction below would wrap around.
  if (prNome.size() <= 4) return false;
  // The length alone selects the layout: 33 characters mean 2017, and the root test below then
  // accepts 15 characters as 2016 and refuses the other lengths.
  prAno = prNome.size() == 33 ? 2017 : 2016;
  const std::string wRaiz = prNome.substr(0, prNome.size() - 4);
  if (wRaiz.size() != (prAno == 2017 ? 29u : 11u)) {
    prAno = 0;
    return false;
  }
  // The type is the last character before the extension. For the 15-character name
  // "XXXXX16120M.001" the root is "XXXXX16120M", the type is M, the period characters are "1612"
  // and the reference becomes 200000 + 1612 = 201612.
  prTipo = static_cast<char>(toupper(static_cast<unsigned char>(wRaiz.back())));
  const std::string wAAMM = prAno == 2017 ? prNome.substr(21, 4) : prNome.substr(5, 4);
  if (!SoDigitos(wAAMM)) return false;
  prReferencia = 200000 + std::stoi(wAAMM);
  return prTipo == 'C' || prTipo == 'D' || prTipo == 'M' || prTipo == 'I';
}

// Keeps the files whose name can be read and whose month lies within the run's period, both ends
// included. Whole months are compared: a period from 20/03/2017 to 05/04/2017 admits 201703 and
// 201704.
void TImportacaoICMS115DBMGR::FiltraArquivos(std::vector<std::string>& prArquivos) {
  const int wIni = YearOf(FDataIni) * 100 + MonthOf(FDataIni);
  const int wFim = YearOf(FDataFim) * 100 + MonthOf(FDataFim);
  std::vector<std::pair<char, std::string>> wMantidos;
  for (const std::string& a : FArquivo.FFileList) {
    std::error_code e;
    if (std::filesystem::is_directory(a, e)) continue;
    char t;
    int wAno, wRef;
    if (!DadosNomeArquivo(std::filesystem::path(a).filename().string(), t, wAno, wRef)) continue;
    if (wRef < wIni || wRef > wFim) continue;
    // One layout year serves the whole run: the last file kept leaves its value here, and
    // SetDadosMestre and SetDadosItens choose their column positions by it.
    FAnoLayout = wAno;
    wMantidos.emplace_back(t, a);
  }
  // Lists control files first, then registry, masters and items; within one letter the sorted
  // order of the file list is kept. tlSohPart leaves out masters and items, and tlTdMenosPart
  // leaves out the registry.
  const std::string wOrdem = FArquivos == tlSohPart ? "CD" : FArquivos == tlTdMenosPart ? "CMI" : "CDMI";
  prArquivos.clear();
  for (char l : wOrdem)
    for (const auto& [t, a] : wMantidos)
      if (t == l) prArquivos.push_back(a);
}

// True means stop: the finding has been recorded and shown. False lets Execute go on with
// FArquivosLidos, which is filled at the very end, after the tests have passed. An empty file list
// also answers false, and the run then has no file to read.
bool TImportacaoICMS115DBMGR::ValidaArquivos() {
  if (FArquivo.FFileList.empty()) return false;
  auto wPara = [this](const std::string& m) {
    FInconsistencias->Add_Erro(m);
    DlgInfOk(m);
    return true;
  };
  std::vector<std::string> wArquivos;
  FiltraArquivos(wArquivos);
  if (wArquivos.empty()) return wPara("Nenhum arquivo encontrado para importação no período informado!");
  auto wRaiz = [](const std::string& a) {
    const std::string n = std::filesystem::path(a).filename().string();
    return n.substr(0, n.size() - 4);
  };
  // The base is the first file's name without extension and type letter. The control and registry
  // files are looked for under that same base, so a control file of another series or month does
  // not satisfy the test.
  const std::string wBase = wRaiz(wArquivos.front()).substr(0, wRaiz(wArquivos.front()).size() - 1);
  auto wAcha = [&](char t) {
    for (size_t i = 0; i < wArquivos.size(); ++i)
      if (wRaiz(wArquivos[i]) == wBase + t) return static_cast<int>(i);
    return -1;
  };
  const int wControle = wAcha('C');
  if (wControle < 0) return wPara("Arquivo controle não encontrado no diretório informado!");
  std::string wPrimeira;
  {
    // Read before the erase below, which would put another file at index wControle.
    std::ifstream f(wArquivos[wControle], std::ios::binary);
    std::getline(f, wPrimeira);
  }
  wArquivos.erase(wArquivos.begin() + wControle);
  // A CNPJ with its punctuation takes 18 characters, and the comparison is made on the text as it
  // stands, so the company's stored number must carry the same punctuation.
  const std::string wCNPJArquivo = Win1252ToUtf8(wPrimeira.substr(0, std::min<size_t>(18, wPrimeira.size())));
  const std::string wCNPJEmpresa = Trim(TDAOFactory::CampoTexto(FDAOEmpresaSQL, "BDCNPJEMP"));
  if (wCNPJArquivo != wCNPJEmpresa)
    return wPara("O arquivo selecionado não pertence a esta empresa!\nCNPJ da empresa no arquivo: \"" + wCNPJArquivo +
                 "\".\nCNPJ da empresa selecionada: \"" + wCNPJEmpresa + "\".");
  if (wAcha('D') < 0 && FArquivos != tlTdMenosPart)
    return wPara("Arquivo dados cadastrais não encontrado no diretório informado!");
  // The other control files of the run are no records.
  wArquivos.erase(std::remove_if(wArquivos.begin(), wArquivos.end(),
                                 [&](const std::string& a) { return wRaiz(a).back() == 'C' || wRaiz(a).back() == 'c'; }),
                  wArquivos.end());
  FArquivosLidos = wArquivos;
  return false;
}

// ---- the run ----------------------------------------------------------------------------------

void TImportacaoICMS115DBMGR::Execute() {
  // Everything gathered by an earlier run is dropped here, including the two "already read" flags,
  // so stored participants and documents are queried again and include what has been written in
  // the meantime.
  FCancelado = false;
  FListaNotas.clear();
  FListaProdutos.clear();
  FListaTerceiro.clear();
  FParticipantesImportadosIE.clear();
  FArquivosLidos.clear();
  FTerceirosGravados.clear();
  FTerceirosGravadosLidos = false;
  FNotasGravadas.clear();
  FNotasGravadasLidas = false;
  FLinhasLidas = 0;
  FChaveItemAnt = 0;
  FArquivosIndice.clear();
  FOrdemDocumentos.clear();
  FMestresDocumento.clear();
  FItensDocumento.clear();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  // Leaves before CriaDAONodos, so at this point there are no managers of this run and no session
  // to discard.
  if (TSQLMGR::TemArquivamentoPeriodo({FCodEmp}, FDataIni, FDataFim)) return;
  if (FPasta.empty() && !FArquivo.FFileList.empty()) FPasta = std::filesystem::path(FArquivo.FFileList.front()).parent_path().string();
  // The company row for the control file's test.
  CriaDAONodos();
  if (ValidaArquivos()) {
    DescartaSessao();
    return;
  }
  FZerarDocCancelado = FParGer->GetZERANFCANCELADA();
  // A status window supplied by the caller is used but not closed: SetFinalizaBarra runs at the
  // end just for a window that was not the caller's, and FStatus is cleared in both cases.
  if (FStatusChamador) FStatus = FStatusChamador;
  else if (!FStatus) SetCriaBarra(nullptr, 3);
  if (FStatus) FStatus->setPrimaryStatusLabel("Preparando importação, aguarde...");
  try {
    for (const std::string& a : FArquivosLidos) {
      const std::string n = std::filesystem::path(a).filename().string();
      const std::string wAntesPonto = n.substr(0, n.find('.'));
      LeArquivo(a, static_cast<char>(toupper(static_cast<unsigned char>(wAntesPonto.back()))));
      if (FCancelado) break;
    }
    // Waits until the files have all been indexed, because the masters and items of one document
    // sit in different files.
    if (!FCancelado) LeDocumentos();
    // The line index is no longer needed and is released before the review opens.
    FArquivosIndice.clear();
    FOrdemDocumentos.clear();
    FMestresDocumento.clear();
    FItensDocumento.clear();
    if (!FCancelado) {
      // The forced calls send the packet that LeDocumentos left incomplete: with 450 documents and
      // packets of 200, two were sent during the reading and the last 50 documents go here. The
      // review must come after them.
      GravaParticipantes(true);
      GravaLancamentos(true);
      FUnidadeMedidaDAO->CommitRetanning();
      GravaProdutos(true);
      GravaItens(true, 0);
      ChamaProcessoTreeView();
    }
  } catch (...) {
    // The session is discarded before the exception continues, so the staged rows of a failed run
    // do not stay behind. FStatus is cleared as well, since it may point to a window owned by the
    // caller.
    DescartaSessao();
    if (!FStatusChamador) SetFinalizaBarra();
    FStatus = nullptr;
    throw;
  }
  // A cancellation raises no exception: the readers set FCancelado and return, the forced flushes
  // and the review are skipped, and the packets already sent are discarded here.
  if (FCancelado) DescartaSessao();
  if (!FStatusChamador) SetFinalizaBarra();
  FStatus = nullptr;
}

std::string TImportacaoICMS115DBMGR::Campo(const std::string& prLinha, int prPos, int prTam) const {
  // Positions count the characters of the file's 8-bit text; the field is then made UTF-8.
  if (prPos < 1 || static_cast<size_t>(prPos) > prLinha.size()) return std::string();
  // Positions start at 1, so Campo(l, 82, 8) takes bytes 81 to 88 counted from zero. A field
  // beyond the end of the line is empty and one cut by the end is shorter, so a short line gives
  // blanks instead of an exception. Cutting comes before the conversion because an accented letter
  // takes more than one byte in UTF-8.
  return Win1252ToUtf8(prLinha.substr(prPos - 1, prTam));
}

// Text that is not eight digits, or a date that does not exist such as "20170230", gives a default
// TDateTime and does not stop the run. Callers that need to tell the difference test Value > 0.
TDateTime TImportacaoICMS115DBMGR::Data(const std::string& prAAAAMMDD) const {
  const std::string t = Trim(prAAAAMMDD);
  TDateTime w;
  if (t.size() != 8 || !SoDigitos(t)) return w;
  if (!TryEncodeDate(std::stoi(t.substr(0, 4)), std::stoi(t.substr(4, 2)), std::stoi(t.substr(6, 2)), w)) return TDateTime();
  return w;
}

// The sign must come first, and blanks may follow it. "-0000001050" becomes 1050, then 105000 in
// raw units of a ten-thousandth, and so the amount -10.50. Blank text gives zero; other characters
// stop the run.
Currency TImportacaoICMS115DBMGR::GetValorFormatado(const std::string& prTexto) {
  std::string t = Trim(prTexto);
  bool wNegativo = false;
  if (!t.empty() && t[0] == '-') {
    wNegativo = true;
    t = Trim(t.substr(1));
  }
  const long long v = NumeroICMS115(t, "de valor");
  // Two decimals in the file, four in the amount.
  const Currency c = Currency::FromRaw(v * 100);
  return wNegativo ? Currency() - c : c;
}

// The digits already carry four decimals, as the raw amount does, so nothing is scaled: "016500"
// is 1.6500. Unlike GetValorFormatado it takes no sign, and a "-" stops the run.
Currency TImportacaoICMS115DBMGR::GetAliquotaFormatado(const std::string& prTexto) {
  return Currency::FromRaw(NumeroICMS115(prTexto, "de alíquota"));
}

// Decides whether a 14-digit field holds a CNPJ or a CPF filled with zeros on the left.
// "00012345678909" starts with 000 but not with eight zeros, so its last 11 digits are tested as a
// CPF and returned if valid; otherwise the 14 digits are returned. With fewer than 14 digits the
// text goes back as it is.
std::string TImportacaoICMS115DBMGR::CNPJPrimeiro(const std::string& prDocumento) {
  const std::string w = SoNumeros(prDocumento.substr(0, std::min<size_t>(14, prDocumento.size())));
  if (w.size() != 14) return w;
  int wTres = 1;
  TryStrToInt(w.substr(0, 3), wTres);
  const bool wPareceCNPJ = w.substr(0, 8) == "00000000" || wTres > 0;
  const std::string wCPF = w.substr(3, 11);
  // A number that looks like a CNPJ but fails the check is reduced to its last 11 digits, without
  // a further check on those.
  if (wPareceCNPJ) return TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(w) ? w : wCPF;
  return TCNPJ_CPF_CEI_CAEPF_KVT::IsCPFCNPJValido(wCPF) ? wCPF : w;
}

// Goes through the file twice: once to count the lines for the progress display and, for the
// registry, to reserve participant codes, then once to process them. Registry lines are staged at
// once; master and item lines leave just a file index and a byte position, so their text is not
// held in memory.
void TImportacaoICMS115DBMGR::LeArquivo(const std::string& prArquivo, char prTipo) {
  std::ifstream f(prArquivo, std::ios::binary);
  if (!f) throw Exception("Não foi possível ler o arquivo \"" + std::filesystem::path(prArquivo).filename().string() + "\".");
  int wTotal = 0;
  {
    // The registry's participants of this file that the registry lacks (by document, as
    // SetDadosCadastrais finds them) take their codes in one step of the sequence.
    std::set<std::string> wNovos;
    std::string l;
    while (std::getline(f, l)) {
      ++wTotal;
      // The tests here mirror those of SetDadosCadastrais (name present, not seen in this run, not
      // stored). If one side changes, the other must follow, or the number of codes reserved no
      // longer matches the participants written.
      if (prTipo != 'D' || Trim(Campo(l, 29, 20)).empty()) continue;
      const std::string wDoc = CNPJPrimeiro(Campo(l, 1, 14));
      if (!wDoc.empty() && !FListaTerceiro.count(wDoc) && !TerceiroGravado(wDoc)) wNovos.insert(wDoc);
    }
    if (!wNovos.empty()) FImportacaoCadTerceiros->ReservaCodigos(static_cast<int>(wNovos.size()));
    // The first pass ended with the stream in a failed state at the end of the file; it has to be
    // cleared or the seek back to the start would not work.
    f.clear();
    f.seekg(0);
  }
  const char* wRotulo = prTipo == 'D' ? "Importando dados cadastrais : " : prTipo == 'I' ? "Importando itens : "
                                                                                        : "Importando dados mestres : ";
  if (FStatus) FStatus->setPrimaryStatusLabel(std::string(wRotulo) + "0 de: " + IntToStr(wTotal));
  // Taken before the push below, so it is the position this file gets in FArquivosIndice.
  const int wArquivo = static_cast<int>(FArquivosIndice.size());
  if (prTipo == 'M' || prTipo == 'I') FArquivosIndice.push_back(prArquivo);
  int wContador = 0;
  long long wPosicao = 0;
  std::string l;
  while (std::getline(f, l)) {
    const long long wInicio = wPosicao;
    // Advances by the bytes the line takes in the file. "ABC" ended by a carriage return and a
    // line feed is read as 4 characters and counts 5. The carriage return must therefore be
    // removed after this sum, and a last line without a line feed adds none.
    wPosicao += static_cast<long long>(l.size()) + (f.eof() ? 0 : 1);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    ++wContador;
    ++FLinhasLidas;
    if (wContador % 100 == 0) {
      if (Cancelado()) {
        FCancelado = true;
        return;
      }
      if (FStatus) {
        FStatus->setPrimaryStatusLabel(std::string(prTipo == 'I' ? "Importando dados itens : " : wRotulo) +
                                       IntToStr(wContador) + " de: " + IntToStr(wTotal));
        if (wTotal > 0) FStatus->setPrimaryStatusProgress((wContador + 1) * 100 / wTotal);
        FStatus->ProcessMessages();
      }
    }
    // Blank lines count as read but are not indexed.
    if (Trim(l).empty()) continue;
    if (prTipo == 'D') {
      SetDadosCadastrais(l);
      GravaParticipantes(false);
    } else if (prTipo == 'M') {
      auto [it, wNovo] = FMestresDocumento.try_emplace(ChaveMestre(l));
      // The document enters the order list with its first master; a later master with the same key
      // just adds a position to the same entry.
      if (wNovo) FOrdemDocumentos.push_back(it->first);
      it->second.push_back({wArquivo, wInicio});
    } else if (prTipo == 'I') {
      // Item positions are kept without checking for a master. Items whose key matches no master
      // line are not visited, because LeDocumentos walks the documents of FOrdemDocumentos.
      FItensDocumento[ChaveItem(l)].push_back({wArquivo, wInicio});
    }
  }
}

// Identity of a document on a master line, for example "15/03/2017|21|U|000000123". The number
// keeps its leading zeros, and the text must equal, character for character, what ChaveItem
// builds.
std::string TImportacaoICMS115DBMGR::ChaveMestre(const std::string& prLinha) const {
  return FormatDateTime("dd/mm/yyyy", Data(Campo(prLinha, 82, 8))) + "|" + Trim(Campo(prLinha, 90, 2)) + "|" +
         Trim(Campo(prLinha, 92, 3)) + "|" + Campo(prLinha, 95, 9);
}

// Builds the same key from an item line. The date lies there as yyyymmdd from position 21, so
// "20170315" is rearranged to "15/03/2017". A change of format here or in ChaveMestre would
// separate items from their masters.
std::string TImportacaoICMS115DBMGR::ChaveItem(const std::string& prLinha) const {
  return Campo(prLinha, 27, 2) + "/" + Campo(prLinha, 25, 2) + "/" + Campo(prLinha, 21, 4) + "|" +
         Trim(Campo(prLinha, 29, 2)) + "|" + Trim(Campo(prLinha, 31, 3)) + "|" + Campo(prLinha, 34, 9);
}

// Each document in the order of its first master: all its masters (two billed terminals of one
// document are one exit), then its items in the order of the item files. A packet of documents is
// sent to the session once its last document's items are written, so no item misses its header
// and the run holds one packet at a time.
void TImportacaoICMS115DBMGR::LeDocumentos() {
  // A stream per file, opened at its first use and then kept open, since the reading jumps between
  // master and item files for each document.
  std::vector<std::ifstream> wArquivos(FArquivosIndice.size());
  std::string l;
  // Returns a reference to the shared buffer l, which the next call overwrites; the line must be
  // fully used before another one is fetched.
  auto wLinha = [&](const TPosicaoLinha& p) -> const std::string& {
    std::ifstream& f = wArquivos[p.FArquivo];
    if (!f.is_open()) f.open(FArquivosIndice[p.FArquivo], std::ios::binary);
    // Reading a last line may have left the end-of-file state set, and a stream in a failed state
    // would refuse the seek.
    f.clear();
    f.seekg(p.FPosicao);
    l.clear();
    if (!f || !std::getline(f, l))
      throw Exception("Não foi possível ler o arquivo \"" +
                      std::filesystem::path(FArquivosIndice[p.FArquivo]).filename().string() + "\".");
    if (!l.empty() && l.back() == '\r') l.pop_back();
    return l;
  };
  const int wTotal = static_cast<int>(FOrdemDocumentos.size());
  const int wPacote = PacoteDocumentos();
  int wNoPacote = 0, wContador = 0;
  if (FStatus) FStatus->setPrimaryStatusLabel("Importando lançamentos : 0 de: " + IntToStr(wTotal));
  for (const std::string& wDoc : FOrdemDocumentos) {
    // Makes the first terminal row of the document take order 1; SetDadosMestre then stores the
    // exit's key here, so a second master of the same document goes on with order 2.
    FChaveLancAnt = 0;
    // A second master of the document edits the exit its first one wrote: that exit is still new
    // to the company, and its items are written (the item writer leaves the items of an existing
    // exit alone).
    bool wPrimeiro = true, wExistia = false;
    for (const TPosicaoLinha& p : FMestresDocumento[wDoc]) {
      SetDadosMestre(wLinha(p));
      GravaLancamentos(false);
      if (wPrimeiro) wExistia = FLancamentoSaidaDao->GetExisteLancamento();
      wPrimeiro = false;
    }
    FLancamentoSaidaDao->SetExisteLancamento(wExistia);
    // A document that SetDadosMestre found already stored has no entry in FListaNotas, and its
    // items are passed over here.
    if (auto n = FListaNotas.find(wDoc); n != FListaNotas.end())
      if (auto i = FItensDocumento.find(wDoc); i != FItensDocumento.end())
        for (const TPosicaoLinha& p : i->second) {
          SetDadosItens(wLinha(p), n->second);
          ++FRcItem;
        }
    FMestresDocumento.erase(wDoc);
    FItensDocumento.erase(wDoc);
    // The packet is closed after the items of its last document, when the entries of FListaNotas
    // have served their purpose and can be dropped. With packets of 200, the keys of at most 200
    // documents are held.
    if (++wNoPacote >= wPacote) {
      GravaLancamentos(true);
      FListaNotas.clear();
      wNoPacote = 0;
    }
    if (++wContador % 100 == 0) {
      if (Cancelado()) {
        FCancelado = true;
        return;
      }
      if (FStatus) {
        FStatus->setPrimaryStatusLabel("Importando lançamentos : " + IntToStr(wContador) + " de: " + IntToStr(wTotal));
        if (wTotal > 0) FStatus->setPrimaryStatusProgress((wContador + 1) * 100 / wTotal);
        FStatus->ProcessMessages();
      }
    }
  }
}

// ---- the records ------------------------------------------------------------------------------

bool TImportacaoICMS115DBMGR::TerceiroGravado(const std::string& prDocumento) {
  // The stored documents are read once per run, on the first question, and reduced to digits so
  // that they compare with the result of CNPJPrimeiro. The flag is set apart from the set, so an
  // empty table is not queried again for every line.
  if (!FTerceirosGravadosLidos) {
    FTerceirosGravadosLidos = true;
    for (const auto& r : TConexaoBanco::Atual().ConsultaSQL("SELECT DISTINCT BDCGCTER FROM TTERCEIRO WHERE BDCGCTER IS NOT NULL"))
      FTerceirosGravados.insert(SoNumeros(r[0].AsStringDef()));
  }
  return FTerceirosGravados.count(prDocumento) > 0;
}

void TImportacaoICMS115DBMGR::SetDadosCadastrais(const std::string& prLinha) {
  // A line without a name in these 20 characters registers nobody. LeArquivo makes the same test
  // when it counts the codes to reserve.
  if (Trim(Campo(prLinha, 29, 20)).empty()) return;
  const std::string wDoc = CNPJPrimeiro(Campo(prLinha, 1, 14));
  // The same participant in two registry files of the run is written once; one the registry holds
  // already is not written again (its exits find it by their document).
  if (!FListaTerceiro.insert(wDoc).second) return;
  if (TerceiroGravado(wDoc)) return;
  TImportacaoCadTerceiros* t = FImportacaoCadTerceiros;
  t->InicializaVariaveis();
  t->SetRefEmp(Referencia());
  t->SetCNPJ(wDoc);
  std::string wIE = Campo(prLinha, 15, 14);
  wIE.erase(std::remove(wIE.begin(), wIE.end(), ' '), wIE.end());
  t->SetIE(wIE);
  const std::string wNome = Trim(Campo(prLinha, 29, 35));
  t->SetNome(wNome);
  t->SetApelido(wNome.substr(0, std::min<size_t>(20, wNome.size())));
  // The address: street up to 45 characters, the number at its end (else characters 109 to 113).
  std::string wEndereco = Trim(Campo(prLinha, 64, 45));
  std::string wNumero = Trim(Campo(prLinha, 109, 5));
  const size_t wVirgula = wEndereco.rfind(',');
  // Splits at the last comma when text follows it: "RUA A, 120" becomes street "RUA A" and number
  // "120". A number already given in its own field wins unless it is "0", but the street is
  // shortened all the same. The number keeps at most its last 10 characters.
  if (wVirgula != std::string::npos && !Trim(wEndereco.substr(wVirgula + 1)).empty()) {
    const std::string n = Trim(wEndereco.substr(wVirgula + 1));
    if (wNumero.empty() || wNumero == "0") wNumero = n.substr(n.size() > 10 ? n.size() - 10 : 0);
    wEndereco = Trim(wEndereco.substr(0, wVirgula));
  }
  t->SetEndereco(wEndereco);
  // An address without a number is stored with "0", and below an area code of "00" or a phone of
  // eight zeros is treated as absent.
  t->SetNumero(wNumero.empty() ? std::string("0") : wNumero);
  t->SetComplemento(Trim(Campo(prLinha, 114, 15)));
  t->SetCEP(Trim(Campo(prLinha, 129, 8)));
  t->SetBairro(Trim(Campo(prLinha, 137, 15)));
  t->SetNomeCidade(Trim(Campo(prLinha, 152, 30)));
  t->SetSiglaUF(UpperCase(Trim(Campo(prLinha, 182, 2))));
  const std::string wDDD = Trim(Campo(prLinha, 184, 2));
  t->SetDDD(wDDD == "00" ? std::string() : wDDD);
  const std::string wFone = Trim(Campo(prLinha, 186, 8));
  t->SetFone(wFone == "00000000" ? std::string() : wFone);
  t->SetCodTipo(cTipoICMS115);
  t->SetRegistro();
  ++FRcParticipante;
  // Read after SetRegistro, which is where the writer has dealt with the registration. The map
  // leads from document plus the raw registration to this form, so SetDadosMestre can give the
  // exit the same text as the staged participant.
  const std::string wFormatada = Trim(t->GetIERegistro());
  if (!wFormatada.empty()) FParticipantesImportadosIE.emplace(Trim(wDoc) + Trim(wIE), wFormatada);
}

// Writes the exit of one master line, then its C500 or D500 complement, and leaves in FListaNotas
// what the item lines will need. For a document the company already holds it returns early without
// that entry, and LeDocumentos takes this as the sign to skip the items.
void TImportacaoICMS115DBMGR::SetDadosMestre(const std::string& prLinha) {
  const std::string wDoc = CNPJPrimeiro(Campo(prLinha, 1, 14));
  std::string wIE = Trim(Campo(prLinha, 15, 14));
  if (auto it = FParticipantesImportadosIE.find(Trim(wDoc) + wIE); it != FParticipantesImportadosIE.end()) wIE = it->second;
  const std::string wNome = Trim(Campo(prLinha, 29, 35));
  const TDateTime wEmissao = Data(Campo(prLinha, 82, 8));
  const std::string wModelo = Trim(Campo(prLinha, 90, 2));
  const std::string wSerie = Trim(Campo(prLinha, 92, 3));
  const std::string wNumero = Campo(prLinha, 95, 9);
  const long long wNum = NumeroICMS115(wNumero, "número do documento");
  const std::string wSit = UpperCase(Trim(Campo(prLinha, 196, 1)));
  // N gives 0, S gives 2 and R gives 3; whatever else the column holds, blank included, gives 1.
  // Situations 2 and 3 count as cancelled.
  const int wSituacao = wSit == "N" ? 0 : wSit == "S" ? 2 : wSit == "R" ? 3 : 1;
  const bool wCancelado = wSituacao == 2 || wSituacao == 3;
  const std::string wAAMM = Campo(prLinha, 197, 4);
  // The four characters are year and month: "1703" gives 200000 + 1703 = 201703.
  const int wRef = 200000 + static_cast<int>(NumeroICMS115(wAAMM, "referência"));
  const Currency wTotal = GetValorFormatado(Campo(prLinha, 136, 12));
  // Needs both the company setting and a cancelled document. It zeroes the note value, leaves out
  // the C500, D500 and D530 rows, and makes SetDadosItens zero the items under the same condition.
  const bool wZera = FZerarDocCancelado && wCancelado;
  // A document the company has stored already is not written again (nor are its items).
  if (!FNotasGravadasLidas) {
    // Loads the stored documents once, at the first master. The key must be built just as in the
    // lookup below: model and number as integers, series trimmed, date as yyyymmdd, so that "06"
    // in the file meets 6 in the table as in "6|U|123|20170315".
    FNotasGravadasLidas = true;
    TTextoSQL q("SELECT BDMODELO, BDSERIE, BDNUMDOCINI, BDDATAEMISSAO FROM OKA_EMP_TMOVSAI WHERE BDCODEMP = ");
    q << FCodEmp << " AND BDMODELO IN (6, 21, 22)";
    for (const auto& r : TConexaoBanco::Atual().ConsultaSQL(q.Texto()))
      FNotasGravadas.insert(IntToStr(static_cast<int>(r[0].AsInt64Def())) + "|" + Trim(r[1].AsStringDef()) + "|" +
                            IntToStr(static_cast<int>(r[2].AsInt64Def())) + "|" +
                            FormatDateTime("yyyymmdd", r[3].AsDateTime()));
  }
  if (SoDigitos(wModelo) &&
      FNotasGravadas.count(IntToStr(std::stoi(wModelo)) + "|" + wSerie + "|" + IntToStr(static_cast<int>(wNum)) + "|" +
                           FormatDateTime("yyyymmdd", wEmissao))) {
    FInconsistencias->Add_Atencao("Documento " + IntToStr(static_cast<int>(wNum)) + " (modelo " + wModelo + ", série " +
                                  wSerie + ", emissão " + FormatDateTime("dd/mm/yyyy", wEmissao) +
                                  "): nota já lançada na empresa " + IntToStr(FCodEmp) + ".");
    return;
  }

  TImportacaoLancamentoSaida* w = FImportacaoLancamentoSaida;
  // The same writer serves each document in turn, so it is initialised before the new values are
  // set; fields set conditionally below, such as the cancellation date, depend on that.
  w->InicializaVariaveis();
  w->SetCodEmpLay(FCodEmp);
  w->SetCNPJTerLay(TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc));
  w->SetIETERLay(wIE);
  w->SetNomeTerLay(wNome);
  w->SetUFTerLay(UpperCase(Trim(Campo(prLinha, 64, 2))));
  w->SetDataEmissaoLay(wEmissao);
  w->SetDataSaidaLay(wEmissao);
  w->SetModeloLay(wModelo);
  w->SetSerieLay(wSerie);
  // A line stands for one document, so the first and last numbers are equal.
  w->SetNumDocIniLay(Variant(static_cast<int>(wNum)));
  w->SetNumDocFimLay(Variant(static_cast<int>(wNum)));
  w->SetCodSitNFLay(wSituacao);
  w->SetRefLanLay(wRef);
  w->SetEspecieLay(FEspecie);
  w->SetCodTipoLay(cTipoICMS115);
  w->SetAltCodTerLay(1);
  w->SetEmitenteLay(0);
  w->SetCondPgtoLay(0);
  if (wCancelado) w->SetDataCancLay(wEmissao);
  if (wZera) w->SetValorNotaLay(Currency());
  w->SetRegistro(false, false);
  // The key is read after SetRegistro; the complement, the terminal row and the items are tied to
  // the exit by it.
  const int wChave = w->GetChaveLancamento();
  ++FRcLancamento;

  // The SPED complement of the document.
  if (!wZera && SoDigitos(wModelo)) {
    const int m = std::stoi(wModelo);
    // Model 6 takes a C500 row, while models 21 and 22 take a D500 row and one terminal row for
    // each master line. Other models get the exit alone.
    if (m == 6) {
      TImportacaoC500Sai* c = FImportacaoC500Sai;
      c->InicializaVariaveis();
      c->SetCodEmpLay(FCodEmp);
      c->SetChaveLay(wChave);
      c->SetOrdemConsLay(static_cast<int>(NumeroICMS115(Campo(prLinha, 66, 1), "classe de consumo")));
      const int wFase = static_cast<int>(NumeroICMS115(Campo(prLinha, 67, 1), "fase"));
      // The 2017 layout counts the phase from 1 and the stored value from 0, so 1 becomes 0; in
      // the 2016 layout the value is kept as read.
      c->SetTipoLigacaoLay(FAnoLayout == 2017 ? wFase - 1 : wFase);
      c->SetCodTensaoLay(static_cast<int>(NumeroICMS115(Campo(prLinha, 68, 2), "grupo de tensão")));
      c->SetIDCONSASSILay(Trim(Campo(prLinha, 70, 12)));
      // These columns are read just for the 2017 layout. A reading date that is blank or invalid
      // is left unset instead of being written as an empty date.
      if (FAnoLayout == 2017) {
        c->SetVlrConsForLay(wTotal);
        c->SetNUMCONTACONSLay(Trim(Campo(prLinha, 210, 12)));
        c->SetCODTIPOCLILay(Trim(Campo(prLinha, 223, 2)));
        c->SetCODSUBCLAENELay(Trim(Campo(prLinha, 225, 2)));
        c->SetNRFATCOMERLay(Trim(Campo(prLinha, 253, 20)));
        const TDateTime a = Data(Campo(prLinha, 285, 8)), b = Data(Campo(prLinha, 293, 8));
        if (a.Value > 0) c->SetDATALEITURAANTLay(a);
        if (b.Value > 0) c->SetDATALEITURAATULay(b);
      }
      c->SetRegistro();
    } else if (m == 21 || m == 22) {
      TImportacaoD500Sai* d = FImportacaoD500Sai;
      d->InicializaVariaveis();
      d->SetCodEmpLay(FCodEmp);
      d->SetChaveLay(wChave);
      // The file counts subscriber types from 1 and the row from 0: "3" is stored as 2.
      d->SetTipoAssinanteLay(static_cast<int>(NumeroICMS115(Campo(prLinha, 66, 1), "tipo de assinante")) - 1);
      d->SetVlrSerLay(wTotal);
      d->SetIDCONSASSILay(Trim(Campo(prLinha, 70, 12)));
      if (FAnoLayout == 2017) {
        // The client type by its code in the layout, as the registry of client types keeps it.
        const std::string wTipoCli = Trim(Campo(prLinha, 223, 2));
        if (!wTipoCli.empty() && SoDigitos(wTipoCli)) d->SetCODTIPOCLILay(std::stoi(wTipoCli));
        d->SetNRFATCOMERLay(Trim(Campo(prLinha, 253, 20)));
      }
      d->SetRegistro();
      SetDadosD530(prLinha, wChave);
    }
  }
  // Must come after SetDadosD530, which compares the new key with the previous one to number the
  // terminals; set earlier, the first terminal would not start at 1.
  FChaveLancAnt = wChave;

  // A second master of the same document replaces the values of the first, among them the terminal
  // number.
  TLancSaida& n = FListaNotas[ChaveMestre(prLinha)];
  n.FChaveLanc = wChave;
  n.FCodTer = w->GetCODTER_Lay();
  n.FAltCodTer = w->GetAltCodTerLay();
  n.FNrTerminal = Campo(prLinha, 210, 12);
  n.FCGCTer = TCNPJ_CPF_CEI_CAEPF_KVT::GetMascara_CCNPJ_CCPF_CCEI_CAEPF(wDoc);
  n.FNomeTer = wNome;
  n.FDocCancelado = wCancelado;
}

// Appends one billed terminal under the exit. The rows live in a manager reached through the D500
// manager, and without either of them nothing is written.
void TImportacaoICMS115DBMGR::SetDadosD530(const std::string& prLinha, int prChave) {
  TOKA_EMP_TD530SAIMGR* T = FOKA_EMP_TD500SAIDAO ? FOKA_EMP_TD500SAIDAO->DAOTerminalFaturado() : nullptr;
  if (!T) return;
  FOrdemD530 = prChave == FChaveLancAnt ? FOrdemD530 + 1 : 1;
  const std::string wAAMM = Campo(prLinha, 197, 4);
  const int wAno = 2000 + std::stoi(wAAMM.substr(0, 2)), wMes = std::stoi(wAAMM.substr(2, 2));
  T->Append();
  T->FN("BDCODEMP").SetAsInteger(FCodEmp);
  T->FN("BDCHAVE").SetAsInteger(prChave);
  T->SetORDEMTF(FOrdemD530);
  const std::string wTipo = Trim(Campo(prLinha, 67, 1));
  // The service type is written if the registry of types has it. The search also places that table
  // on the matching row, from which the loop copies the two columns; a column missing on either
  // side is skipped.
  if (SoDigitos(wTipo) && FOKA_BASE_TTABTIPOSERTFSql->SearchKey("BDCODTIPOSER", {Variant(std::stoi(wTipo))})) {
    T->SetCODTIPOSER(std::stoi(wTipo));
    for (const char* c : {"BDCODEXPSER", "BDDESCTIPOSER"})
      if (TField* f = T->FindField(c))
        if (TField* o = FOKA_BASE_TTABTIPOSERTFSql->FindField(c)) f->SetValue(o->Value());
  }
  T->SetCODAREATER(Trim(Campo(prLinha, 210, 2)));
  T->SetINDTER(Trim(Campo(prLinha, 212, 10)));
  // "1703" covers the whole month: period 201703, from 01/03/2017 to 31/03/2017. DaysInAMonth
  // takes care of shorter months and leap years.
  T->SetPERIODOSER(wAno * 100 + wMes);
  T->SetDATAINISER(EncodeDate(wAno, wMes, 1));
  T->SetDATAFIMSER(EncodeDate(wAno, wMes, DaysInAMonth(wAno, wMes)));
  // The row is appended directly and not through an import writer, so it is given its session
  // number by hand.
  T->FN("BDSESSAO").SetAsInteger(T->GetSessaoImp());
  T->Post();
}

// Registers the product of the line if it is new to the run, then either applies a negative total
// as a deduction or writes a product line with its C510/D510 row. The exit's key comes from
// prDocumento, so the master must have been written before.
void TImportacaoICMS115DBMGR::SetDadosItens(const std::string& prLinha, TLancSaida& prDocumento) {
  const bool w2017 = FAnoLayout == 2017;
  const std::string wModelo = Trim(Campo(prLinha, 29, 2));
  std::string wCFOP = Trim(Campo(prLinha, 43, 4));
  // The operation nature is the CFOP followed by three zeros: "5102" gives 5102000.
  const int wNat = static_cast<int>(NumeroICMS115(wCFOP, "CFOP")) * 1000;
  const std::string wCodigo = Trim(Campo(prLinha, 50, 10));
  const std::string wDescricao = Trim(Campo(prLinha, 60, 40));
  const std::string wUnidade = Trim(Campo(prLinha, 104, 6));
  const std::string wQtd = w2017 ? Campo(prLinha, 122, 12) : Campo(prLinha, 121, 11);
  // The quantity has three implied decimals: "000001500" is 1.5. Its width and the positions of
  // the columns after it depend on the layout.
  const double wQuantidade = static_cast<double>(NumeroICMS115(wQtd, "quantidade")) / 1000.0;
  // The amounts are 11 characters wide in both layouts and start two positions later in 2017, so
  // each call names both starts.
  auto wValor = [&](int p2017, int p2016) { return GetValorFormatado(Campo(prLinha, w2017 ? p2017 : p2016, 11)); };
  const Currency wTotal = wValor(134, 132);
  const bool wZera = FZerarDocCancelado && prDocumento.FDocCancelado;

  GravaProdutos(false);
  int wProduto = 0;
  // A product code is registered once per run, with the description and unit of the first line
  // that carries it.
  if (const auto it = FListaProdutos.find(wCodigo); it != FListaProdutos.end()) {
    wProduto = it->second;
  } else if (!wCodigo.empty()) {
    TImportacaoCadProdutos* r = FImportacaoCadProdutos;
    r->InicializaVariaveis();
    r->SetOrigemProduto(topSaida);
    r->SetCodEmpLay(FCodEmp);
    r->SetCodProdLay(wCodigo);
    r->SetRefProdLay(Referencia());
    r->SetDescProdLay(wDescricao);
    r->SetApelidoLay(wDescricao);
    if (!wUnidade.empty()) r->SetApeUnimedLay(wUnidade);
    r->SetCodTipoLay(cTipoICMS115);
    // A negative answer is kept as 0. That 0 is remembered too, so later lines do not try again;
    // their product line then carries the code from the file but no product key.
    wProduto = std::max(r->SetRegistro(true), 0);
    FListaProdutos.emplace(wCodigo, wProduto);
    ++FRcProduto;
  }
  // Tested before the blank-code exit below, so a deduction line without a product code still
  // reduces the document.
  if (wTotal < Currency()) {
    DeducaoItem(prDocumento, wTotal);
    return;
  }
  if (wCodigo.empty()) return;
  TImportacaoMovProSai* P = FImportacaoMovProSai;
  P->InicializaVariaveis();
  P->SetOrigemProduto(topSaida);
  P->SetCodEmpLay(FCodEmp);
  P->SetChaveLay(prDocumento.FChaveLanc);
  P->SetModeloLay(wModelo);
  P->SetSerieLay(Trim(Campo(prLinha, 31, 3)));
  P->SetNrDocLay(Campo(prLinha, 34, 9));
  P->SetCodNatLay(wNat);
  P->SetCodProdArqLay(wCodigo);
  if (wProduto > 0) P->SetCodProdLay(wProduto);
  P->SetDescProdArqLay(wDescricao);
  if (!wUnidade.empty()) {
    P->SetApeUniMed(wUnidade);
    // The code of the line's unit in the run's unit registry: a stored unit, or the one the item's
    // product registered, which the review writes with the code it has here.
    if (TUnidadeMedidaMGR* U = FUnidadeMedidaDAO;
        U && U->Active() && U->SearchKey("BDAPEUNIMED", {Variant(wUnidade)}, loCaseInsensitive))
      P->SetCodUniMed(U->CampoInteiro("BDCODUNIMED"));
  }
  P->SetAltCodProdLay(0);
  P->SetCNPJTerLay(prDocumento.FCGCTer);
  P->SetNomeTerLay(prDocumento.FNomeTer);
  // A cancelled document that is to be zeroed keeps its product lines, with quantity, amounts and
  // rates at zero.
  const double z = wZera ? 0.0 : 1.0;
  const Currency c0;
  P->SetQtdItemLay(wQuantidade * z);
  P->SetVlrItemLay(wZera ? c0 : wTotal);
  P->SetVlrDescLay(wZera ? c0 : wValor(145, 143));
  P->SetVlrDespAcessoriaLay(wZera ? c0 : wValor(156, 154));
  P->SetBCICMSLay(wZera ? c0 : wValor(167, 165));
  P->SetVlrICMSLay(wZera ? c0 : wValor(178, 176));
  // This rate has two decimals, so it goes through the amount reader: "1800" is 18.00. The PIS and
  // COFINS rates below have four and use GetAliquotaFormatado.
  P->SetAliqICMSLay(wZera ? c0 : GetValorFormatado(Campo(prLinha, w2017 ? 211 : 209, 4)));
  if (w2017) {
    P->SetAliqPISLay(wZera ? c0 : GetAliquotaFormatado(Campo(prLinha, 258, 6)));
    P->SetVlrPISLay(wZera ? c0 : GetValorFormatado(Campo(prLinha, 264, 11)));
    P->SetAliqCofinsLay(wZera ? c0 : GetAliquotaFormatado(Campo(prLinha, 275, 6)));
    P->SetVlrCofinsLay(wZera ? c0 : GetValorFormatado(Campo(prLinha, 281, 11)));
  }
  P->SetUmAUm(true);
  P->SetRegistro(true, true, false);
  FChaveItemAnt = prDocumento.FChaveLanc;
  // Zeroed documents have no C500 or D500 row, and so their items get no detail row either.
  if (wZera || !SoDigitos(wModelo)) return;
  TImportacaoC510_D510* c = FImportacaoC510_D510.get();
  c->InicializaVariaveis();
  c->SetModeloNota(wModelo);
  c->SetCodEmpLay(FCodEmp);
  c->SetChaveLay(prDocumento.FChaveLanc);
  // The order numbers exist after P->SetRegistro has written the product line; they tie the detail
  // row to that very line.
  c->SetOrdemLay(P->GetOrdemLay());
  c->SetOrdemProLay(P->GetOrdemProLay());
  c->SetCodClaEnetelLay(static_cast<int>(NumeroICMS115(Campo(prLinha, 100, 4), "classificação do item")));
  c->SetIndRecLay(0);
  c->SetRegistro();
}

// A deduction line (negative value): folded into the lines written last and into the entry, whether
// the entry is still held or already sent to the session.
void TImportacaoICMS115DBMGR::DeducaoItem(const TLancSaida& prDocumento, Currency prValor) {
  // prValor is negative, so subtracting it raises a discount and adding it lowers a value. With
  // -10.00 on a document of 100.00, the discount goes from 0 to 10.00 and the note value falls to
  // 90.00.
  TOKA_EMP_TMOVPROPADRAOMGR* P = FOKA_EMP_TMOVPROSAIDAO;
  // Works on the row the manager stands on, provided it belongs to this document. If the document
  // has no product line in memory, this step is passed over; the item line below is treated in the
  // same way.
  if (P && P->Active() && !P->IsEmpty() && TDAOFactory::CampoInteiro(P, "BDCHAVE") == prDocumento.FChaveLanc) {
    P->Edit();
    P->FN("BDVLRDESC").SetAsCurrency(P->FN("BDVLRDESC").AsCurrency() - prValor);
    P->Post();
  }
  TLancamentoItemSaidaMGR* I = FLancamentoItemSaidaDAO;
  if (I && I->Active() && !I->IsEmpty() && TDAOFactory::CampoInteiro(I, "BDCHAVE") == prDocumento.FChaveLanc) {
    I->Edit();
    I->FN("BDVLRCONTAB").SetAsCurrency(I->FN("BDVLRCONTAB").AsCurrency() + prValor);
    I->FN("BDDESCONTO").SetAsCurrency(I->FN("BDDESCONTO").AsCurrency() - prValor);
    // The deduction comes off the exempt amount if that is positive, else off the "other" amount
    // if that is positive; with neither, both stay as they are.
    if (I->FN("BDISENTASICMS").AsCurrency() > Currency())
      I->FN("BDISENTASICMS").SetAsCurrency(I->FN("BDISENTASICMS").AsCurrency() + prValor);
    else if (I->FN("BDOUTRASICMS").AsCurrency() > Currency())
      I->FN("BDOUTRASICMS").SetAsCurrency(I->FN("BDOUTRASICMS").AsCurrency() + prValor);
    I->Post();
  }
  TLancamentoSaidaMGR* S = FLancamentoSaidaDao;
  if (S->SearchKey("BDCODEMP;BDCHAVE", {Variant(FCodEmp), Variant(prDocumento.FChaveLanc)})) {
    S->Edit();
    S->FN("BDDESCONTONOTA").SetAsCurrency(S->FN("BDDESCONTONOTA").AsCurrency() - prValor);
    S->FN("BDVALORNOTA").SetAsCurrency(S->FN("BDVALORNOTA").AsCurrency() + prValor);
    S->Post();
  } else {
    // The entry was sent to the session: the same change there (its note value falls as well).
    const Currency v = Currency() - prValor;
    // The sign is turned first, so v is 10.00 for a deduction of -10.00. COALESCE keeps an empty
    // column from turning the sum into null, and the session condition keeps the change off rows
    // that another session staged under the same key.
    TTextoSQL u("UPDATE TMP_OKA_EMP_TMOVSAI_TEMP SET BDDESCONTONOTA = COALESCE(BDDESCONTONOTA, 0) + ");
    u << v << ", BDVALORNOTA = COALESCE(BDVALORNOTA, 0) - " << v << " WHERE BDCODEMP = " << FCodEmp
      << " AND BDCHAVE = " << prDocumento.FChaveLanc << " AND BDSESSAO = " << S->GetSessaoImp();
    TConexaoBanco::Atual().ExecSQL(u.Texto());
  }
}

// ---- packets ----------------------------------------------------------------------------------

int TImportacaoICMS115DBMGR::Pacote(TDAOFactory* prDAO) const {
  // A size set on this object wins, then the manager's own, then the constant.
  if (FPacote > 0) return FPacote;
  const int p = prDAO ? prDAO->GetPacketRecords() : 0;
  return p > 0 ? p : cPacoteICMS115;
}

void TImportacaoICMS115DBMGR::GravaParticipantes(bool prForca) {
  // The participants stay with the review (they are not session rows): counted only.
  if (prForca || FRcParticipante >= Pacote(FParticipanteDAO)) FRcParticipante = 0;
}

// FPacote is used here as a number of documents, although Pacote uses the same setting as a number
// of records.
int TImportacaoICMS115DBMGR::PacoteDocumentos() const { return FPacote > 0 ? FPacote : cDocumentosPacoteICMS115; }

void TImportacaoICMS115DBMGR::GravaLancamentos(bool prForca) {
  // The item writer needs the header of its document in memory: exits are sent to the session with
  // their items, a packet of documents at a time (LeDocumentos).
  if (!prForca) return;
  // The session number is passed down again before sending, so the rows of the whole tree leave
  // under the number of the exits.
  TDAOFactory::SetSessaoImpDescendentes(FLancamentoSaidaDao, FLancamentoSaidaDao->GetSessaoImp());
  EnviaArvoreICMS115(FLancamentoSaidaDao);
  FRcLancamento = 0;
  if (FStatus) FStatus->ProcessMessages();
}

// Like the participants, products remain in memory for the review; reaching the packet size just
// restarts the counter.
void TImportacaoICMS115DBMGR::GravaProdutos(bool prForca) {
  if (prForca || FRcProduto >= Pacote(FCadPro_VincDAO)) FRcProduto = 0;
}

// Items have no sending of their own: they belong to the exits' tree and leave with it. Without
// prForca nothing happens, because a packet ends at a document boundary chosen by LeDocumentos.
void TImportacaoICMS115DBMGR::GravaItens(bool prForca, int /*prChaveProx*/) {
  if (!prForca) return;
  GravaLancamentos(true);
  FRcItem = 0;
}

// ---- review -----------------------------------------------------------------------------------

std::vector<TDAOFactory*> TImportacaoICMS115DBMGR::PreencheListaDao() {
  // The positions matter: ExisteRegistroParaImportar skips the first entry, and the review
  // receives the first one separately. The children of the exits are not listed.
  FListaDAO.clear();
  if (!FLancamentoSaidaDao) return {};
  FListaDAO = {FNaturezas, FUnidadeMedidaDAO, FParticipanteDAO, FCadPro_VincDAO, FLancamentoSaidaDao};
  return FListaDAO;
}

bool TImportacaoICMS115DBMGR::ExisteRegistroParaImportar() {
  const std::vector<TDAOFactory*> w = PreencheListaDao();
  // Starts at 1 because position 0 holds the operation natures, a table CriaDAONodos loads whole,
  // whose rows tell nothing about this run.
  for (size_t i = 1; i < w.size(); ++i) {
    TDAOFactory* d = w[i];
    if (!d) continue;
    if (d->RecordCount() > 0) return true;
    // Exits already sent were cleared from memory, so RecordCount can be 0 although documents are
    // staged; the rows of the session table are counted in that case.
    if (d->GetHugeFileForTpIntegracao() && d->GetSessaoImp() > 0 && !d->GetTableName().empty()) {
      TTextoSQL q("SELECT COUNT(*) FROM ");
      q.Identificador(d->GetTableName()) << " WHERE BDSESSAO = " << d->GetSessaoImp();
      if (TConexaoBanco::Atual().ValorSQL(q.Texto()).AsInt64Def() > 0) return true;
    }
  }
  return false;
}

void TImportacaoICMS115DBMGR::ChamaProcessoTreeView() {
  // In this mode no registry file was read and no participant staged from one, so the exits get
  // their participant through this procedure, limited to the run's session.
  if (FArquivos == tlTdMenosPart && FLancamentoSaidaDao) {
    TTextoSQL p("EXECUTE PROCEDURE SP_IMPORTACAO_SEM_PART(");
    p << FLancamentoSaidaDao->GetSessaoImp() << ", 0)";
    TConexaoBanco::Atual().ExecSQL(p.Texto());
  }
  // The session steps before any review, with a screen or without: the exits' participants of
  // their documents and, for a Simples Nacional optant, their bases (no review runs them for this
  // import: its rows are always staged).
  if (FLancamentoSaidaDao) Finaliza();
  TImportacao_EmpresaDataIniFim_Torvane_MGR::ChamaProcessoTreeView();
  // Set to true before the test and to false after it, so an early return for lack of rows leaves
  // the run marked as empty.
  FImportacaoVazia = true;
  if (!ExisteRegistroParaImportar()) {
    FListaDAO.clear();
    if (FTipoImportacaoAutomatica != tiaTrovo) DlgInfOk("Não há dados a serem importados!");
    return;
  }
  FImportacaoVazia = false;
  // An unattended run that did not ask for the review ends here with its rows still staged.
  if (GetExecucaoDesassistida() && !FChamarThreeview) return;
  const std::vector<TComponent*> wDAOs(FListaDAO.begin(), FListaDAO.end());
  const TObjetoTela Vazio(static_cast<TComponent*>(nullptr));
  // The parameters are matched by position, which is why the unused one is filled with an empty
  // object instead of being left out.
  TPackagesUtil::CarregaFormParamsObjListaDAO(
      cTelaRevisaoICMS115, GetDonoExecucao() ? GetDonoExecucao() : Owner(), wDAOs,
      {TObjetoTela::Inteiro(FCodEmp), TObjetoTela(FInconsistencias), TObjetoTela(static_cast<TComponent*>(this)),
       TObjetoTela::Inteiro(1), Vazio},
      FListaDAO.front());
}

void TImportacaoICMS115DBMGR::CarregaRegistrosDaosHugeFile() {
  // The base step comes first; the procedure then acts on the session rows and not on the managers
  // in memory.
  TImportacao_EmpresaDataIniFim_Torvane_MGR::CarregaRegistrosDaosHugeFile();
  if (!FLancamentoSaidaDao) return;
  const int wSessao = FLancamentoSaidaDao->GetSessaoImp();
  // Exits whose participant the registry did not give take their document's.
  TTextoSQL p("EXECUTE PROCEDURE SP_IMPORTACAO_SEM_PART(");
  p << wSessao << ", 0)";
  TConexaoBanco::Atual().ExecSQL(p.Texto());
}

void TImportacaoICMS115DBMGR::SetDadosFinais() {
  TImportacao_EmpresaDataIniFim_Torvane_MGR::SetDadosFinais();
  // Without an exits' manager there is no session number to work on, and the step is skipped.
  if (!FLancamentoSaidaDao) return;
  if (FStatus) FStatus->setPrimaryStatusLabel("Gerando bases do simples nacional...");
  // The bases are generated from the session rows, so the exits must have been sent before this
  // runs; Execute flushes the last packet ahead of the review.
  GeraBasesSNSaidasImportacao(FCodEmp, FDataIni, FDataFim, FLancamentoSaidaDao->GetSessaoImp(), FInconsistencias,
                              FStatus);
}

}  // namespace escrita
