/*
 * Maps the columns of an outgoing-entry file to named fields and turns each line into a staged
 * exit with its items, retentions, deductions and SPED registers. The column tables feed
 * DefineCdsFieldsLancamento and SetListaPosicaoCampos, so the other methods read values by field
 * name and never by position. CriaDAONodos builds the tree of managers under the exit manager and
 * the writers that fill them, and must run before any method that sets values. Most of those
 * methods let the base class do the common part first, then add what only an exit has.
 * SetDadosFinais then generates the instalments and ChamaProcessoTreeView hands the exits to the
 * review.
 */
#include "import/other/uImportacaoLancamentoSaidaMGR.h"

#include <algorithm>

#include "entries/costcentres/uOKA_EMP_TMOVCCPORTIPO.h"
#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/SessaoImportacaoDocumentos.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/installments/uMovParSaiDBMGR.h"
#include "entries/installments/uOKA_EMP_TMOVDEDPADRAO.h"
#include "entries/installments/uRetencaoSaidaDBMGR.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "entries/items/uVarAliqICMS.h"
#include "entries/sped/uOKA_EMP_TC100.h"
#include "entries/sped/uOKA_EMP_TC500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TD500SAIDBMGR.h"
#include "entries/sped/uOKA_EMP_TD100.h"
#include "entries/sped/uOKA_EMP_TD160CARGATRANS.h"
#include "entries/sped/uOKA_EMP_TMOVSAIVLTRAN.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFALIQ.h"
#include "entries/taxes/uOKA_EMP_TMOVPADRAODIFPR.h"
#include "import/framework/uImportacaoDeducaoPadrao.h"
#include "import/framework/uImportacaoItemLancamentoSaida.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uParcelasAutomaticasImportacao.h"
#include "import/writers/uImportacaoC100Padrao.h"
#include "import/writers/uImportacaoC500Padrao.h"
#include "import/writers/uImportacaoD100Padrao.h"
#include "import/writers/uImportacaoD500Padrao.h"
#include "import/writers/uImportacaoMovSaiC160.h"
#include "import/writers/uImportacaoMovSaiD160.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

namespace uImportacaoLancamentoSaidaMGR_ {

// A column of the outgoing list: its field, position (from 1) and, for a field only this list
// declares, its kind ('S' text, 'N' number, 'I' integer, 'D' date; 0: declared by the layers
// below), width and digits-only rule.
struct TColunaSaida {
  const char* Nome;
  int Posicao;
  char Tipo = 0;
  int Tamanho = 0;
  int TipoBase = 0;
};

// A row with a kind both declares a field and places it: BDCESBAS becomes a text field one
// character wide, read from column 27. A row without one, such as BDCHAVE, only gets its position,
// so its field must already be declared by the base class. A column listed in none of these
// tables, such as 11, gets no position from this class.
const TColunaSaida cColunasSaida[] = {
    {"BDCHAVE", 1}, {"BDCODTER", 2}, {"BDESTTER", 3}, {"BDDATAEMISSAO", 4}, {"BDNUMDOCINI", 5},
    {"BDNUMDOCFIM", 6}, {"BDESPECIE", 7}, {"BDSERIE", 8}, {"BDCODNAT", 9}, {"BDVLRCONTAB", 10},
    {"BDREDBCICMS", 13}, {"BDBASEICMS", 14}, {"BDALIQICMS", 15}, {"BDVLRICMS", 16}, {"BDISENTASICMS", 17},
    {"BDOUTRASICMS", 18}, {"BDBCICMS_ST", 20}, {"BDALIQST", 21}, {"BDVLRST", 22}, {"BDBASEIPI", 23},
    {"BDVLRIPI", 24}, {"BDISENTASIPI", 25}, {"BDOUTRASIPI", 26}, {"BDCESBAS", 27, 'S', 1}, {"BDCESVAL", 28, 'N'},
    {"BDCESALIQ", 29, 'N'}, {"BDOBS", 31}, {"BDCONDPGTO", 62}, {"BDCODCIDCOL", 63}, {"BDDEBITO", 64},
    {"BDCREDITO", 65}, {"BDICMFRE", 66, 'N'}, {"BDMODELO", 67}, {"BDDESCONTO", 68}, {"BDMODFRE", 107},
    {"BDDATACFRE", 108, 'D'}, {"BDTIPODOCCFRE", 109, 'S', 2}, {"BDSERDOCCFRE", 110, 'S', 3},
    {"BDNUMDOCCFRE", 111, 'S', 10}, {"BDVLRDOCCFRE", 112, 'N'}, {"BDIMPSUBSTITUTO", 114}, {"BDIMPSUBSTITUIDO", 115},
    {"BDTIPOBS", 116}, {"BDNOTADIF", 117}, {"BDSERIEDIF", 118}, {"BDDATADIF", 119}, {"BDEMITENTE", 120},
    {"BDNFPERDCOMP", 121, 'N'}, {"BDNRREGISTROPERDCOMP", 122, 'I'}, {"BDVLRDESPACHOPERDCOMP", 123, 'N'},
    {"BDNRDESPACHOPERDCOMP", 124, 'I'}, {"BDPAISPERDCOMP", 125, 'S', 43}, {"BDMOEDAPERDCOMP", 126, 'S', 23},
    {"BDRETPIS", 127}, {"BDRETCOFINS", 128}, {"BDRETCONSOC", 129}, {"BDC50GIARS", 148, 'N'},
    {"BDC51GIARS", 149, 'N'}, {"BDC52GIARS", 150, 'N'}, {"BDC53GIARS", 151, 'N'}, {"BDCNPJEMP", 152},
    {"BDBCRECDECMER_ST", 153}, {"BDBCCOFICMS_ST", 156}, {"BDBCCOFPISICMS_ST", 157}, {"BDBCPIS_ST", 158},
    {"BDBCCOF_ST", 159}, {"BDBCPISCOF_ST", 160}, {"BDBCRECMEREXP_ST", 161}, {"BDBCRECDECMERIND_ST", 162},
    {"BDBCIPI_ST", 163}, {"BDBCIPIICMS_ST", 164}, {"BDBCIPIPIS_ST", 165}, {"BDBCIPICOF_ST", 166},
    {"BDBCIPIPISCOF_ST", 167}, {"BDBCIPIICMSPIS_ST", 168}, {"BDBCIPIICMSCOF_ST", 169}, {"BDBCIPIICMSPISCOF_ST", 170},
    {"BDBCRECDECMERINDEXP_ST", 171}, {"BCINTERSEMRETST", 172, 'N'}, {"BCINTERCOMRETST", 173, 'N'},
    {"BDBCICMSIND_ST", 174}, {"BDBCPISICMSIND_ST", 175}, {"BDBCCOFICMSIND_ST", 176}, {"BDBCCOFPISICMSIND_ST", 177},
    {"BDBCPISIND_ST", 178}, {"BDBCCOFIND_ST", 179}, {"BDBCPISCOFIND_ST", 180}, {"BDIMPEXCLUIDAS", 181},
    {"BDPISLR", 182}, {"BDCOFINSLR", 183}, {"BDCODCTASPED", 184}, {"BDCHAVENFSPED", 185}, {"BDSITSPED", 186},
    {"BDINDFRTMOD8", 187}, {"BDINDFRTMOD1", 188}, {"BDVLRFRETEMOD1", 189}, {"BDVLRSEGMOD1", 190},
    {"BDVLROUTDESPMOD1", 191}, {"BDVLRCOFINSMOD1", 192}, {"BDVLRCOFINSSTMOD1", 193}, {"BDVLRPISMOD1", 194},
    {"BDVLRPISSTMOD1", 195}, {"BDCHAVECTEMOD8", 196}, {"BDCTEREFMOD8", 197}, {"BDTIPOCTEMOD8", 198},
    {"BDDESPACHOMOD8", 199, 'S', 44}, {"BDCSTICMSMOD8", 200}, {"BDBCCOMSEMSTICMS", 201}, {"BDBCCOMCOMSTICMS", 202},
    {"BDCODPART", 203, 'S', 18}, {"BDPLACA", 204, 'S', 7}, {"BDUFPLACA", 205, 'S', 2}, {"BDQTDVOL", 206, 'N'},
    {"BDPESOBRUTO", 207, 'N'}, {"BDPESOLIQ", 208, 'N'}, {"BDVLRMERC", 209, 'N'}, {"BDCLASCONS", 210},
    {"BDVLRTERC", 211}, {"BDVLRFORN", 212}, {"BDCODINFCOMMOD06_28", 213}, {"BDCODCTAMOD21_22", 214},
    {"BDCODSITMOD21_22", 215}, {"BDCODINFCOMMOD21_22", 216}, {"BDVLRSERNTMOD21_22", 217},
    {"BDVLRDESPDOCMOD21_22", 218}, {"BDVLRPISMOD21_22", 219}, {"BDVLRCOFINSMOD21_22", 220},
    {"BDVLRSERMOD21_22", 221}, {"BDVLRTERCMOD21_22", 222}, {"BDCLIREMETCTR", 223, 'S', 18},
    {"BDCODCLICONV", 224, 'S', 18}, {"BDTPLIGACAO", 225}, {"BDGRUPOTENSAO", 226}, {"BDTIPOASSINANTE", 227},
    {"BDISSRET", 228, 'N'}, {"BDIRRET", 229}, {"BDRETINSS", 230}, {"BDOUTROSIMPSP", 231}, {"BDCSTPIS", 232},
    {"BDBCPIS", 234}, {"BDALIQPIS", 235}, {"BDCSTCOFINS", 236}, {"BDCODNATBCCOFINS", 237}, {"BDBCCOFINS", 238},
    {"BDALIQCOFINS", 239}, {"BDCODTPRECMOD21_22", 241, 'S', 2}, {"BDCODCLAENETELMOD21_22", 242, 'S', 10, 1},
    {"BDCIDORIGEM", 270}, {"BDCIDDEST", 271}, {"BDVLRABATNTMOD1", 273},
};

// The columns of the nine ICMS rate bands: base, reduction, reduced base, rate, value, exempt, other.
const int cBandasSaida[9][7] = {
    {32, 57, 52, 37, 42, 130, 131}, {33, 58, 53, 38, 43, 132, 133}, {34, 59, 54, 39, 44, 134, 135},
    {35, 60, 55, 40, 45, 136, 137}, {36, 61, 56, 41, 46, 138, 139}, {87, 103, 99, 91, 95, 140, 141},
    {88, 104, 100, 92, 96, 142, 143}, {89, 105, 101, 93, 97, 144, 145}, {90, 106, 102, 94, 98, 146, 147},
};
// The names stand in the same order as the seven columns of a band in cBandasSaida, and the band
// number from 1 to 9 is appended to them. Reordering one array without the other would read, say,
// a rate as a value.
const char* const cCamposBanda[7] = {"BDBASEICMS_ISS",  "BDREDBCICMS_ISS", "BDBASEREDICMS_ISS", "BDALIQICMS_ISS",
                                     "BDVLRICMS_ISS",   "BDISENTASICMS_ISS", "BDOUTRASICMS_ISS"};
// The first column of the cost-centre pairs: name at 67 + 2n, percentage at 68 + 2n.
constexpr int cBaseCentrosSaida = 67;

}  // namespace uImportacaoLancamentoSaidaMGR_

using namespace uImportacaoLancamentoSaidaMGR_;

TImportacaoLancamentoSaidaMGR::TImportacaoLancamentoSaidaMGR(TComponent* prOwner)
    : TImportacaoLancamentoEntSaiMGR(prOwner) {
  SetImpPadraoKVT(true);
}

// Defined here, where the included headers make the writer types complete, because the smart
// pointer that holds the rate-differential writer needs the full type to delete it.
TImportacaoLancamentoSaidaMGR::~TImportacaoLancamentoSaidaMGR() = default;

// ---- layout

void TImportacaoLancamentoSaidaMGR::DefineCdsFieldsLancamento() {
  // The base class declares the common fields first; the loop then adds only the rows with a kind,
  // so that no common field is declared a second time.
  TImportacaoLancamentoEntSaiMGR::DefineCdsFieldsLancamento();
  for (const auto& c : cColunasSaida)
    if (c.Tipo) AddField(c.Nome, c.Tipo, c.TipoBase, c.Tamanho);
  // The four fields identify a document: two lines that agree in all of them share an index key,
  // while a different series alone makes another key.
  FCdsFieldsLancamento.SetIndice("bdNUMDOCINI;bdMODELO;bdESPECIE;bdSERIE");
}

void TImportacaoLancamentoSaidaMGR::SetListaPosicaoCampos() {
  // The positions given after the base call are those of the outgoing layout, and they cover the
  // common fields as well as the ones declared here.
  TImportacaoLancamentoEntSaiMGR::SetListaPosicaoCampos();
  for (const auto& c : cColunasSaida) AddPosicaoCampo(c.Nome, c.Posicao);
  // Band n is stored from 0 but named from 1. For n = 5 and c = 3 the field is BDALIQICMS_ISS6 and
  // its column is 91.
  for (int n = 0; n < 9; ++n)
    for (int c = 0; c < 7; ++c) AddPosicaoCampo(cCamposBanda[c] + std::to_string(n + 1), cBandasSaida[n][c]);
  // Here n starts at 1, so the first pair is columns 69 and 70 and the ninth is 85 and 86. They
  // fill exactly the gap between BDDESCONTO at 68 and the sixth rate band, which begins at 87; a
  // tenth pair would collide with that band.
  for (int n = 1; n <= 9; ++n) {
    AddPosicaoCampo("BDNOMECC" + std::to_string(n), cBaseCentrosSaida + 2 * n);
    AddPosicaoCampo("BDPERCC" + std::to_string(n), cBaseCentrosSaida + 1 + 2 * n);
  }
}

// False only when the trimmed model is exactly "18". The comparison is of text, not of numbers, so
// "018" still gives true.
bool TImportacaoLancamentoSaidaMGR::CarregaLancamento() { return Trim(Texto("BDMODELO")) != "18"; }

// ---- managers and writers

void TImportacaoLancamentoSaidaMGR::CriaDAONodos() {
  // Everything below depends on this order: the old objects go, the exit manager is created, then
  // the managers under it, and last the writers that point at them.
  TImportacaoLancamentoEntSaiMGR::CriaDAONodos();
  // A second run starts afresh: what the previous one created goes first.
  for (TComponent* c : std::vector<TComponent*>{FImportacaoDifAliqPR, FImportacaoItemSaida, FImportacaoSaida,
                                                FLancamentoSaidaDAO})
    delete c;
  // The objects kept here and the rate-differential writer refer to managers the loop above has
  // just deleted, so they are dropped before any new manager is created.
  FObjetos.clear();
  FDifAliqProprio.reset();
  // Without this, the confirmation of an earlier run would be read as the result of the new one.
  FConfirmado = false;
  // Puts the object in FObjetos and returns the same pointer with its own type, so that one
  // expression can create a writer, keep it and assign it to its member.
  auto wGuarda = [this](auto* prObjeto) {
    FObjetos.emplace_back(prObjeto);
    return prObjeto;
  };

  // Unattended runs with a packet stage the exits in their session; the others hold them in memory.
  const bool wSessao = FPacoteSessao > 0 && SemTela();
  FLancamentoSaidaDAO = TLancamentoSaidaMGR::CreateMgr(this, false, true, wSessao);
  if (wSessao) {
    // The packet has to be configured before the session number is read. An exit manager that has
    // no import session yet takes the one of the packet staging, since the last step of this
    // method places the managers below it in that same session.
    FLancamentoSaidaDAO->ConfiguraHugeFileForTpIntegracao(FPacoteSessao);
    if (FLancamentoSaidaDAO->GetSessaoImp() <= 0) FLancamentoSaidaDAO->SetSessaoImp(FLancamentoSaidaDAO->GetSessaoHugeFile());
    // The review gives the staged exits the checks of each header and line it gives those in memory.
    FLancamentoSaidaDAO->SetChecaCabecalhosSessao(true);
  }
  FLancamentoSaidaDAO->SetCodEmpresa(FCodEmp);
  FLancamentoSaidaDAO->SetDescricaoTreeViewImportacao("Lançamentos de saída");
  FLancamentoSaidaDAO->SetDAONotasExistentes(Variant(FCodEmp), "");
  // The base class works through its own general pointers, while this class uses the typed ones.
  // Both name the same object, so a manager replaced here must be assigned to both.
  FLancamentoDAO = FLancamentoSaidaDAO;
  CriaBloqueioLancamento(FLancamentoSaidaDAO);
  // This manager and the ones that follow are owned by the exit manager, directly or through the
  // item manager. Deleting the exit manager at the start of the next run therefore frees them too,
  // and they must not be deleted separately.
  auto* wNaturezas = TNaturezaOperacaoMGR::CreateMGR(FLancamentoSaidaDAO, false);
  wNaturezas->CommandText("select * from OKA_BASE_TNATOP");
  FLancamentoItemSaidaDAO = TLancamentoItemSaidaMGR::CreateMgr(FLancamentoSaidaDAO, true, true, false);
  FLancamentoSaidaDAO->AddAggregateDAO(FLancamentoItemSaidaDAO);
  FLancamentoItemSaidaDAO->SetDAONaturezaOperacao(wNaturezas);
  FLancamentoItemDAO = FLancamentoItemSaidaDAO;
  // The item's rows by rate: only the run's (nothing stored is read under an item).
  auto* V = TOKA_EMP_TMOVSAIVARALIQMGR::CreateMgr(FLancamentoItemSaidaDAO, false, true, false);
  FLancamentoItemSaidaDAO->AddAggregateDAO(V);
  // Company, entry key and item order tie a rate row to its item: the rows of item 2 of an exit
  // never mix with those of item 1, though both carry the same entry key.
  V->SetMasterFields("BDCODEMP;BDCHAVE;BDORDEM");
  {
    // Asking for the first 0 rows gives the manager the columns of its table without reading any
    // stored row.
    TTextoSQL q("select first 0 * from ");
    q.Identificador(V->GetTableName());
    V->CommandText(q.Texto());
  }
  FVarAliqICMSDAO = V;
  auto* P = TMovParSaiMGR::CreateMgr(FLancamentoSaidaDAO, false, false, true, false);
  FLancamentoSaidaDAO->AddAggregateDAO(P);
  auto* R = TRetencaoSaidaMGR::CreateMgr(FLancamentoSaidaDAO, false, true, false);
  R->SetName("spRetencao");
  FLancamentoSaidaDAO->AddAggregateDAO(R);
  FRetencaoDAO = R;
  auto* wDeducao = TOKA_EMP_TMOVSAIDEDMGR::CreateMgr(FLancamentoSaidaDAO, false, true, false);
  FLancamentoSaidaDAO->AddAggregateDAO(wDeducao);
  // The per-model registers of the exit.
  FC100DAO = TOKA_EMP_TC100SAIMGR::CreateMgr(FLancamentoSaidaDAO, true, true, false);
  FLancamentoSaidaDAO->AddAggregateDAO(FC100DAO);
  FC160DAO = TOKA_EMP_TMOVSAIVLTRANMGR::CreateMgr(FLancamentoSaidaDAO, true, true, false);
  FLancamentoSaidaDAO->AddAggregateDAO(FC160DAO);
  FD100DAO = TOKA_EMP_TD100SAIMGR::CreateMgr(FLancamentoSaidaDAO, true, true, false);
  FLancamentoSaidaDAO->AddAggregateDAO(FD100DAO);
  FOKA_EMP_C500DAO = TOKA_EMP_TC500SAIDBMGR::CreateMgr(FLancamentoSaidaDAO, true, false, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FOKA_EMP_C500DAO);
  FOKA_EMP_D500DAO = TOKA_EMP_TD500SAIDBMGR::CreateMgr(FLancamentoSaidaDAO, true, false, true);
  FLancamentoSaidaDAO->AddAggregateDAO(FOKA_EMP_D500DAO);
  // These two managers are not created here: the D100 manager supplies the first and that one
  // supplies the second. Either may be null, which is why the lookups and the loop below test for
  // it.
  TOKA_EMP_TD160CARGATRANSMGR* wD160 = FD100DAO->GetDAOD160CargaTrans();
  TOKA_EMP_TD162DOCFISMGR* wD162 = wD160 ? wD160->GetDAOD162() : nullptr;
  // A manager already among the aggregates is skipped, so that it is not listed twice under the
  // exit.
  for (TDAOFactory* d : std::initializer_list<TDAOFactory*>{wD160, wD162}) {
    const auto& a = FLancamentoSaidaDAO->GetAggregates();
    if (d && std::find(a.begin(), a.end(), d) == a.end()) FLancamentoSaidaDAO->AddAggregateDAO(d);
  }

  // The exit and item writers are raw pointers, freed by the loop at the start of this method;
  // they must not also be passed to wGuarda, or they would be deleted twice.
  FImportacaoSaida = new TImportacaoLancamentoSaida(this);
  FImportacaoSaida->SetDAOLancamento(FLancamentoSaidaDAO);
  FImportacaoSaida->SetDAOMovPar(P);
  // New documents are staged under the keys their confirm will most likely give them (the block after
  // the last key the server handed out), so that the confirm moves no staged row; numbered from 1,
  // every row of a run for a table with keys handed out already went through the map of keys.
  FImportacaoSaida->SetChavesPrevistas(true);
  FImportacaoSaida->SetInconsistencias(GetInconsistenciasKVT());
  FImportacaoLancamento = FImportacaoSaida;
  FImportacaoItemSaida = new TImportacaoItemLancamentoSaida(this);
  FImportacaoItemSaida->SetDAOItem(FLancamentoItemSaidaDAO);
  FImportacaoItemSaida->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoItemLancamento = FImportacaoItemSaida;

  // Each register writer gets two managers: the one of its own register, which it fills, and the
  // exit manager, for the entry the register belongs to.
  FImportacaoC100 = wGuarda(new TImportacaoC100Sai(this));
  FImportacaoC100->SetDAOC100(FC100DAO);
  FImportacaoC100->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoC160 = wGuarda(new TImportacaoMovSaiC160(this));
  FImportacaoC160->SetDAOC160(FC160DAO);
  FImportacaoC160->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoD100 = wGuarda(new TImportacaoD100Sai(this));
  FImportacaoD100->SetDAOD100(FD100DAO);
  FImportacaoD100->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoC500 = wGuarda(new TImportacaoC500Sai(this));
  FImportacaoC500->SetDAOC500(FOKA_EMP_C500DAO);
  FImportacaoC500->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoD500 = wGuarda(new TImportacaoD500Sai(this));
  FImportacaoD500->SetDAOD500(FOKA_EMP_D500DAO);
  FImportacaoD500->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoD160 = wGuarda(new TImportacaoMovSaiD160(this));
  FImportacaoD160->SetDAOD160(wD160);
  FImportacaoD160->SetDAOLancPadrao(FLancamentoSaidaDAO);
  FImportacaoD162 = wGuarda(new TImportacaoMovSaiD162(this));
  FImportacaoD162->SetDAOD162(wD162);
  // The D162 rows hang from a D160 row, so their writer is also given the D160 writer.
  FImportacaoD162->SetImportacaoD160(FImportacaoD160);

  // The items' cost-centre lines, stored as rows of the kind's table with the items.
  wGuarda(CriaCentrosDeCusto(wGuarda(TOKA_EMP_TMOVCCSAIMGR::CreateMgr(this))));
  FImportacaoDeducaoPadrao = wGuarda(new TImportacaoDeducaoPadrao(this));
  FImportacaoDeducaoPadrao->SetDAOLan(FLancamentoSaidaDAO);
  FImportacaoDeducaoPadrao->SetDAODeducao(wDeducao);
  FDeducaoDAO = wDeducao;
  // The rate-differential writers on the item's two differential managers.
  FDifAliqProprio = std::make_unique<TImportacaoDifAliqPadrao>(this);
  // The cast gives null when the item manager has no differential manager or has one of another
  // kind.
  FDifAliqProprio->DAODifAliq = dynamic_cast<TOKA_EMP_TMOVPADRAODIFALIQMGR*>(FLancamentoItemSaidaDAO->GetDiferencialAliquota());
  // Only a view for the base class: FDifAliqProprio stays the owner. The PR writer created next
  // has no such owner and is freed by the loop at the start of this method.
  FImportacaoDifAliq = FDifAliqProprio.get();
  FImportacaoDifAliqPR = new TImportacaoDifAliqPR(this);
  FImportacaoDifAliqPR->DAODifAliqPR =
      dynamic_cast<TOKA_EMP_TMOVPADRAODIFPRMGR*>(FLancamentoItemSaidaDAO->GetDiferencialAliquotaPR());
  // Staged: every manager under the exits whose table the exits' commit copies writes their session.
  if (wSessao) sessao_documentos::ColocaDescendentesNaSessao(FLancamentoSaidaDAO, "SAI", FLancamentoSaidaDAO->GetSessaoImp());
}

// ---- outgoing values

void TImportacaoLancamentoSaidaMGR::SetCamposLancamentoDAO() {
  // The base class sets the common header values first, so what follows adds to them or replaces
  // them.
  TImportacaoLancamentoEntSaiMGR::SetCamposLancamentoDAO();
  TImportacaoLancamentoSaida& H = *FImportacaoSaida;
  H.SetDataSaidaLay(Data("BDDATAEMISSAO"));
  // A blank or zero city column leaves the city as the base class set it.
  if (Inteiro("BDCODCIDCOL") > 0) H.SetCodCidadeLay(Inteiro("BDCODCIDCOL"));
  H.SetCodTipoLay(112);
  // With this option on, the header's discount is the sum of two columns: 10.00 in BDDESCONTO and
  // 5.00 in BDVLRABATNTMOD1 give 15.00. SetCamposLancamentoItemDAO applies the same option and
  // column to the item, so a change here must be made there too.
  if (AcaoVerdadeira("BDSAIDESCICMSDESONERADO"))
    H.SetDescontoNotaLay(Moeda("BDDESCONTO") + Moeda("BDVLRABATNTMOD1"));
}

void TImportacaoLancamentoSaidaMGR::SetCamposLancamentoItemDAO() {
  TImportacaoLancamentoEntSaiMGR::SetCamposLancamentoItemDAO();
  TImportacaoItemLancamentoSaida& I = *FImportacaoItemSaida;
  I.SetICMSFreteSaiLay(Moeda("BDICMFRE"));
  I.SetCodTipoLay(112);
  if (AcaoVerdadeira("BDSAIDESCICMSDESONERADO")) DescontaICMSDesonerado(Moeda("BDVLRABATNTMOD1"));
}

bool TImportacaoLancamentoSaidaMGR::GerarRetencaoDAO() {
  // The total of the six columns decides: 1.50 in BDIRRET alone asks for a retention row, while
  // six zeros ask for none.
  Currency w;
  for (const char* c : {"BDRETPIS", "BDRETCOFINS", "BDRETCONSOC", "BDIRRET", "BDRETINSS", "BDISSRET"}) w += Moeda(c);
  return w > Currency();
}

void TImportacaoLancamentoSaidaMGR::SetCamposRetencaoDAO() {
  TImportacaoLancamentoEntSaiMGR::SetCamposRetencaoDAO();
  // Written straight to the field after the common retentions, and only when the retention table
  // has that column.
  if (TField* f = FRetencaoDAO->FindField("BDISSRET")) f->SetAsCurrency(Moeda("BDISSRET"));
}

// ---- SPED registers

void TImportacaoLancamentoSaidaMGR::SetDadosSpedCabecalhoNota() {
  TImportacaoLancamentoEntSaiMGR::SetDadosSpedCabecalhoNota();
  // The model picks the transport registers: 1 and 4 get C160, 57 gets D160 and D162, and a model
  // in neither list, such as 55, gets none of them here.
  const int m = ModeloLancamento();
  if (m == 1 || m == 4) SetDadosC160();
  if ((m >= 7 && m <= 11) || m == 26 || m == 27 || m == 57 || m == 63 || m == 67) SetDadosD160D162();
}

void TImportacaoLancamentoSaidaMGR::SetDadosD100() {
  TImportacaoLancamentoEntSaiMGR::SetDadosD100();
  // Only the digits count, so "1.01" becomes 101. When the column has no digit the setter is not
  // called at all, unlike in SetDadosC500 and SetDadosD500, which pass -1.
  const std::string wNat = Trim(Texto("BDCODNATBCCOFINS"));
  std::string d;
  // The character is taken as unsigned because isdigit is undefined for negative values, which
  // accented bytes would give where char is signed.
  for (unsigned char c : wNat)
    if (std::isdigit(c)) d += static_cast<char>(c);
  if (auto* D = dynamic_cast<TImportacaoD100Sai*>(FImportacaoD100); D && !d.empty()) D->SetCodNatRecLay(StrToIntDef(d, 0));
  // Comes last because it records the values set so far, those of the base class included.
  FImportacaoD100->SetRegistro();
}

namespace uImportacaoLancamentoSaidaMGR_ {

// The nature of revenue of a line: the digits of its column, -1 when it has none.
int NaturezaReceitaSaida(const std::string& prTexto) {
  // "1.01" gives 101 and "02" gives 2. Text without digits gives -1, and so does a number too
  // large for an integer, so callers must treat -1 as no code and not as a value.
  std::string d;
  for (unsigned char c : prTexto)
    if (std::isdigit(c)) d += static_cast<char>(c);
  return d.empty() ? -1 : StrToIntDef(d, -1);
}

}  // namespace uImportacaoLancamentoSaidaMGR_

void TImportacaoLancamentoSaidaMGR::SetDadosC500() {
  TImportacaoLancamentoEntSaiMGR::SetDadosC500();
  auto* C = dynamic_cast<TImportacaoC500Sai*>(FImportacaoC500);
  // When the writer is not the outgoing kind, nothing more is set and the register is not recorded
  // from here.
  if (!C) return;
  C->SetCodNatRecLay(NaturezaReceitaSaida(Texto("BDCODNATBCCOFINS")));
  C->SetRegistro();
}

void TImportacaoLancamentoSaidaMGR::SetDadosD500() {
  TImportacaoLancamentoEntSaiMGR::SetDadosD500();
  auto* D = dynamic_cast<TImportacaoD500Sai*>(FImportacaoD500);
  if (!D) return;
  // The type of revenue is passed as text and only when filled, while the two codes after it are
  // always passed, with -1 standing for none.
  if (!Trim(Texto("BDCODTPRECMOD21_22")).empty()) D->SetCodTpRecLay(Trim(Texto("BDCODTPRECMOD21_22")));
  // The class goes through the same digit rule as the nature of revenue: "01.02" is passed as 102,
  // without its separator and leading zero.
  D->SetCodClaEnetelLay(NaturezaReceitaSaida(Texto("BDCODCLAENETELMOD21_22")));
  D->SetCodNatRecLay(NaturezaReceitaSaida(Texto("BDCODNATBCCOFINS")));
  D->SetRegistro();
}

void TImportacaoLancamentoSaidaMGR::SetDadosC160() {
  TImportacaoMovSaiC160& C = *FImportacaoC160;
  // One writer serves every exit of the run, and the blank text columns below are not set. Without
  // this reset, the plate of one exit could be carried into the next.
  C.InicializaVariaveis();
  C.SetCodEmpLay(FCodEmp);
  C.SetChaveLay(FChaveLancamento);
  // The carrier's CNPJ as the file gives it: no participant is looked up.
  C.SetAltCodTerLay(-1);
  if (!Trim(Texto("BDCODPART")).empty()) C.SetCNPJTerLay(Trim(Texto("BDCODPART")));
  if (!Trim(Texto("BDPLACA")).empty()) C.SetPlacaIdLay(Trim(Texto("BDPLACA")));
  if (!Trim(Texto("BDUFPLACA")).empty()) C.SetUFLay(Trim(Texto("BDUFPLACA")));
  // The quantities are set without a test, unlike the texts above, so a zero is passed on as zero.
  C.SetQtdVolTranLay(Moeda("BDQTDVOL"));
  C.SetPesoBrutoLay(Moeda("BDPESOBRUTO"));
  C.SetPesoLiquidoLay(Moeda("BDPESOLIQ"));
  C.SetRegistro();
}

void TImportacaoLancamentoSaidaMGR::SetDadosD160D162() {
  TImportacaoMovSaiD160& D = *FImportacaoD160;
  // Reset for the same reason as in SetDadosC160: the dispatch number and the two CNPJs are set
  // only when their columns are filled.
  D.InicializaVariaveis();
  D.SetCodEmpLay(FCodEmp);
  D.SetChaveLay(FChaveLancamento);
  if (!Trim(Texto("BDDESPACHOMOD8")).empty()) D.SetNrDespachoLay(Trim(Texto("BDDESPACHOMOD8")));
  // As with the carrier in C160, sender and recipient are identified by the document number in the
  // file and not by a participant code.
  D.SetAltCodTerRemetenteLay(-1);
  D.SetAltCodTerDestinatarioLay(-1);
  if (!Trim(Texto("BDCLIREMETCTR")).empty()) D.SetCNPJRemetenteLay(Trim(Texto("BDCLIREMETCTR")));
  if (!Trim(Texto("BDCODCLICONV")).empty()) D.SetCNPJTerDestinatarioLay(Trim(Texto("BDCODCLICONV")));
  // The D160 row has to be recorded before the D162 part starts, because OrdemD160 below gives the
  // order of that row, and the D162 row uses it to point to its parent.
  D.SetRegistro();
  TImportacaoMovSaiD162& E = *FImportacaoD162;
  E.InicializaVariaveis();
  E.SetCodEmpLay(FCodEmp);
  E.SetChaveLay(FChaveLancamento);
  E.SetOrdemCarTransLay(D.OrdemD160());
  E.SetVlrMerLay(Moeda("BDVLRMERC"));
  E.SetRegistro();
}

// ---- closing and review

void TImportacaoLancamentoSaidaMGR::ExcluiLancamentoGravado(int prChave) {
  // The base class's template does the removal; the two type arguments tell it to work with the
  // managers of exits and of their items.
  ExcluiPelosGerentes<TLancamentoSaidaMGR, TLancamentoItemSaidaMGR>(prChave);
}

void TImportacaoLancamentoSaidaMGR::SetDadosFinais() {
  TParcelasAutomaticasImportacao w;
  w.CodEmp = FCodEmp;
  // Reads the settings of the company in CodEmp, so that must be set first.
  w.LeConfiguracaoEmpresa();
  // The generator works through the run's own exit writer. The exits are then given to it in one
  // of two places, the session or memory, according to how CriaDAONodos staged them, and the other
  // place stays unset.
  w.EscritorSaidas = FImportacaoSaida;
  (NaSessao() ? w.SaidasNaSessao : w.SaidasEmMemoria) = FLancamentoSaidaDAO;
  // Runs only after company, settings, writer and source of the exits are all in place.
  w.Gera();
}

void TImportacaoLancamentoSaidaMGR::ChamaProcessoTreeView() {
  // Emptied first so that managers listed by an earlier call do not enter this review.
  FListaDAO.clear();
  TImportacaoLancamentoEntSaiMGR::ChamaProcessoTreeView();
  // The review starts from the exit manager, after the base class has done its own preparation.
  RevisaLancamentos(FLancamentoSaidaDAO, "TfrImportacaoLancamentoSaidaTreeView");
}

}  // namespace escrita
