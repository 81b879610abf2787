// The confirmation of a staged import, driven as an importer drives it: headers and items staged
// through their writers, the nodes handed to the review utility, the run confirmed (with and
// without a screen). Keys inside the blocks the server reserved, two runs never overlapping,
// client numbering of nozzles, re-keying of references, seals counted down per pump, voided numbers
// inside the run's transaction, a failing node leaving the stored tables as they were, and the
// inconsistent note left staged and listed.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "entries/accounting/uOKA_EMP_TMOVOPIMOBILIARIA_F200DBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uImportacaoItemLancamentoPadrao.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "import/framework/uImportacaoLancamentoEntSai.h"
#include "import/framework/uUtilImportacao_Padrao_YK_Treeview.h"
#include "platform/enlace/servidor/ChavesServidor.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/controles/Importacao_TreeView_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "simples/uOKA_EMP_TPLANILHASNDEBDBMGR.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ConfirmacaoImportacaoTest_ {

// The run with its hooks reachable one by one.
class TConfirmacaoPassoAPasso : public TUtilImportacao_Padrao_YK_Treeview {
public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;
  // Runs the key phase on its own, so a test can compare the sequence before and after it without
  // going through ExecutaImportacao.
  void Chaves() { GetChaveServidor(); }
  // Runs the re-keying of references on its own. It works from the staged-to-issued pairs the
  // nodes hold, which come either from Chaves or from AddChaveImportacao calls made by the test.
  void ReChaves() { GetAposChaveServidor(); }
};

// The run whose check marks the notes of number 666 as inconsistent, as a module check marks its rows.
class TConfirmacaoComVerificacao : public TUtilImportacao_Padrao_YK_Treeview {
public:
  using TUtilImportacao_Padrao_YK_Treeview::TUtilImportacao_Padrao_YK_Treeview;

protected:
  // The base check runs first and the marks are added after it. Every node of the run is walked to
  // its end, so the cursors do not stay on the row they had before.
  void GetAposInconsistencia() override {
    TUtilImportacao_Padrao_YK_Treeview::GetAposInconsistencia();
    for (TDAOFactory* d : GetListaDAO()) {
      // A run can mix tables, and a node without the note number column has nothing to compare
      // here.
      if (!d->FindField("BDNUMDOCINI")) continue;
      for (d->First(); !d->Eof(); d->Next())
        if (d->FN("BDNUMDOCINI").AsInteger() == 666) {
          // The key list is read while the cursor stands on the marked row, so the error message
          // is tied to that row and not to the next one.
          const TListaPK wPK = d->GetObjListaPK();
          GetInconsistencias()->Add_Erro("Lançamento de entrada - nota 666: participante sem inscrição", false, &wPK);
          // The flag is what holds the row back: in the run without a screen the note marked here
          // is still in the node afterwards, while its neighbour is stored.
          SetDAOBDInconsistente(d, 1);
        }
    }
  }
};


// Takes the amount as text, so no binary floating point value comes between the test and the
// currency type.
Currency MoedaConf(const char* v) { return Currency::Parse(v); }

class ConfirmacaoImportacao : public ::testing::Test {
protected:
  // Members are destroyed in reverse order of declaration. The database therefore comes first and
  // goes last, after the objects owned by FDono that work on it.
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  // Declared after FRoteiro because it is built on it; the installation is thus undone before the
  // responder itself is destroyed.
  std::unique_ptr<TInstalaRespondedor> FInstala;

  // These pointers refer to the latest run only and are replaced by NovaExecucao. They stay null
  // in tests that never call it, and Nodo and Utilitario then use FDono as the owner.
  TComponent* FSessao = nullptr;
  TLancamentoEntradaMGR* H = nullptr;
  TLancamentoItemEntradaMGR* I = nullptr;
  TImportacaoLancamentoEntrada* FCab = nullptr;
  TImportacaoItemLancamentoPadrao* FItem = nullptr;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  // An increment of 0 makes gen_id return the current value without advancing the sequence, so
  // reading it before and after a step gives exactly the number of keys that step took.
  int64_t Sequencia(const char* prChave) {
    return Valor("select gen_id(" + NomeSequenciaChave(prChave) + ", 0) from rdb$database");
  }

  // Prepares the rows that the staged notes refer to. The responder is installed before anything
  // else, so it is in place for whatever the test body does.
  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    // The document is stored with punctuation, while Nota hands over the bare digits
    // 12345678000190 of the same number. Keep the two in step when changing either.
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Fornecedor', "
        "'12.345.678/0001-90', 3550308)");
    // UPDATE OR INSERT works whether or not the model row already exists. Model 55 is the one Nota
    // puts on each note.
    SQL("UPDATE OR INSERT INTO OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) VALUES (55, '55')");
  }

  // Called after refused runs as well as successful ones, since a partial write would show up as
  // books that disagree or rows without an owner.
  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The objects of one import run, as the importer makes them.
  void NovaExecucao() {
    // Each run gets a new session object under FDono. Earlier sessions are not freed here, so
    // utilities and nodes of a previous run remain valid until the fixture ends.
    FSessao = new TComponent(FDono.get());
    H = TLancamentoEntradaMGR::CreateMgr(FSessao, true, true, true);
    I = TLancamentoItemEntradaMGR::CreateMgr(H, true, true);
    // The items travel with their header through this link: the tests pass only H as a node and
    // still expect the item lines to be stored with it.
    H->AddAggregateDAO(I);
    FCab = new TImportacaoLancamentoEntrada(FSessao);
    FCab->SetDAOLancamento(H);
    FItem = new TImportacaoItemLancamentoPadrao(FSessao);
    // The item importer needs both objects: the lines are staged in I, while the header they
    // belong to is in H.
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
  }

  // A note's header and one product line of 100.00; the staged key.
  int Nota(int prEmp, int prNumero) {
    // The same two importer objects serve every note, so each is initialised again before its
    // values are set; otherwise values of the previous note could carry over.
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFE");
    FCab->SetSerieLay("1");
    FCab->SetModeloLay("55");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    // The reference is year times 100 plus month, 2024 * 100 + 3 = 202403, and matches the issue
    // date set above.
    FCab->SetRefLanLay(202403);
    FCab->SetRegistro(false, false);
    // This staged key ties the item to the header through SetChaveLay. It is provisional:
    // confirmation replaces it with a key of the server, so tests must not look for it in the
    // stored tables.
    const int wChave = FCab->GetChaveLancamento();
    H->Post();
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(wChave);
    FItem->SetCodNatLay(5102000);
    FItem->SetVlrContabLay(MoedaConf("100"));
    FItem->SetRegistro(false, false, false, false);
    FItem->SetValorNota(false);
    I->Post();
    FItem->InsertKey();
    return wChave;
  }

  // The review utility of the run over its nodes.
  template <class T = TUtilImportacao_Padrao_YK_Treeview>
  T* Utilitario(const std::vector<TDAOFactory*>& prNodos) {
    // The utility belongs to the session, or to FDono when no run was started, so callers use the
    // pointer without deleting it.
    auto* u = new T(FSessao ? FSessao : FDono.get());
    u->SetListaDAO(prNodos);
    return u;
  }

  // "company|number|key|items" of the stored entries, in key order.
  std::vector<std::string> Entradas() {
    // The count is a correlated subquery and not a join, so an entry without items would still be
    // listed, ending in "|0". Note 100 of company 1 under key 7 with one item gives "1|100|7|1".
    std::vector<std::string> r;
    for (const auto& l : Con().ConsultaSQL(
             "select m.BDCODEMP, m.BDNUMDOCINI, m.BDCHAVE, (select count(*) from OKA_EMP_TMOVENTITENS i where "
             "i.BDCODEMP = m.BDCODEMP and i.BDCHAVE = m.BDCHAVE) from OKA_EMP_TMOVENT m order by m.BDCODEMP, m.BDCHAVE"))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" + l[3].AsString());
    return r;
  }

  // A staged object over prTabela with the staging columns the review reads.
  TDAOFactory* Nodo(const std::string& prTabela, const std::string& prDescricao, const std::string& prColunas = "",
                    const std::string& prDataSet = "") {
    // The dataset name falls back to "tb" plus the table name. Pass prDataSet only when a test
    // needs another name.
    TDAOFactory* d = TDAOFactory::Create(FSessao ? FSessao : FDono.get(), "dmYKEmpresaCadastro",
                                         prDataSet.empty() ? "tb" + prTabela : prDataSet, prTabela, 0, tpIntegracao, "");
    // "first 0" delivers the columns and no rows, so the node starts empty. BDEDITCHAVE and
    // BDALTERCHAVE are added as typed nulls: the first carries a key already decided for the row,
    // the second flags a row whose key was changed. prColunas is appended as it stands and must
    // begin with a comma.
    d->CommandText("select first 0 t.*, cast(null as integer) as BDEDITCHAVE, cast(null as integer) as BDALTERCHAVE" +
                   prColunas + " from " + prTabela + " t");
    // The caption decides how the utility treats the node, because nodes are looked up by it; the
    // table name alone is not enough.
    d->SetDescricaoTreeViewImportacao(prDescricao);
    return d;
  }
};

// Five nodes over the same table go through the key phase, and the sequence moves by one only. The
// empty, the bulk and the memory node share the caption of the entries, so the caption alone does
// not earn a node its keys.
TEST_F(ConfirmacaoImportacao, EmptyBulkAndMemoryNodesGetNoKeysAndCaptionsMatchInAnyCase) {
  NovaExecucao();
  Nota(1, 10);
  auto* wVazio = Nodo("OKA_EMP_TMOVENT", nodo::cEntradas);
  auto* wLote = Nodo("OKA_EMP_TMOVENT", nodo::cEntradas);
  auto* wMemoria = TDAOFactory::Create(FSessao, "dmYKEmpresaCadastro", "tbMemoria", "OKA_EMP_TMOVENT", 0, tpMemory, "");
  wMemoria->CommandText("select first 0 t.* from OKA_EMP_TMOVENT t");
  wMemoria->SetDescricaoTreeViewImportacao(nodo::cEntradas);
  // Both rows carry the key 77, so a key issued by mistake would be seen as a changed value.
  for (TDAOFactory* d : {wLote, wMemoria}) {
    d->Append();
    d->FN("BDCODEMP").SetAsInteger(1);
    d->FN("BDCHAVE").SetAsInteger(77);
    d->Post();
  }
  // This flag turns an ordinary staging node into the bulk one; its row is already posted at this
  // point.
  wLote->FHugeFileForTpIntegracao = true;
  auto* wBens = Nodo("OKA_EMP_TMOVENT", "Bens");
  auto* u = Utilitario<TConfirmacaoPassoAPasso>({wVazio, wLote, wMemoria, wBens, H});
  // Read after the note was staged, so the difference checked below belongs to the key phase
  // alone.
  const int64_t wAntes = Sequencia("OKA_EMP_TMOVENT");
  u->Chaves();
  for (TDAOFactory* d : {wVazio, wLote, wMemoria}) EXPECT_EQ(d->GetQtdChavesImportacao(), 0);
  for (TDAOFactory* d : {wLote, wMemoria}) EXPECT_EQ(d->FN("BDCHAVE").AsInteger(), 77);
  // Only the note of H asked for a key.
  EXPECT_EQ(Sequencia("OKA_EMP_TMOVENT"), wAntes + 1);
  // The lookup ignores case, for accented letters too, and wants the whole caption. Of several
  // nodes with the same caption the first in the list is returned, here wVazio, and null when none
  // matches.
  EXPECT_EQ(u->PesquisaDAONodo("BENS"), wBens);
  EXPECT_EQ(u->PesquisaDAONodo("lançamentos DE ENTRADA"), wVazio);
  EXPECT_EQ(u->PesquisaDAONodo("Bem"), nullptr);
}

// Three confirmed runs of three notes each: two for company 1, then one for company 2. The
// repeated company shows that a second run does not reuse keys, the other company that the
// sequence is shared.
TEST_F(ConfirmacaoImportacao, StagedEntriesTakeTheirBlockAndRunsNeverOverlap) {
  std::vector<std::set<int>> wBlocos;
  for (int wEmp : {1, 1, 2}) {
    NovaExecucao();
    // Read before the notes are staged, so a difference of exactly 3 also shows that staging takes
    // nothing from the sequence.
    const int64_t wAntes = Sequencia("OKA_EMP_TMOVENT");
    for (int n : {100, 101, 102}) Nota(wEmp, n);
    auto* u = Utilitario({H});
    ASSERT_TRUE(u->ExecutaImportacao());
    const int64_t wDepois = Sequencia("OKA_EMP_TMOVENT");
    EXPECT_EQ(wDepois - wAntes, 3) << "one request of three keys";
    std::set<int> wChaves;
    // The query returns all keys of the company, including those of earlier runs. In the second
    // run it finds six, and removing the earlier block leaves the three that are compared.
    for (const auto& l : Con().ConsultaSQL("select BDCHAVE from OKA_EMP_TMOVENT where BDCODEMP = " + std::to_string(wEmp)))
      wChaves.insert(l[0].AsInteger());
    for (const auto& b : wBlocos)
      for (int k : b) wChaves.erase(k);
    // The three keys of this run are exactly the block the server reserved.
    EXPECT_EQ(wChaves, (std::set<int>{static_cast<int>(wDepois) - 2, static_cast<int>(wDepois) - 1,
                                      static_cast<int>(wDepois)}));
    wBlocos.push_back(wChaves);
    EXPECT_EQ(H->RecordCount(), 0) << "the committed rows leave the node";
    ConfereLivros();
  }
  // Every note was stored once per run, with its item line, under a key of its run.
  EXPECT_EQ(Entradas().size(), 9u);
  // The text after the last bar is the item count, so "|1" means that the note has exactly one
  // line.
  for (const auto& e : Entradas()) EXPECT_EQ(e.substr(e.rfind('|')), "|1") << e;
}

// Staged codes run from -1 to -5. The odd rows already have a stored match in BDEDITCHAVE, so only
// -2 and -4 need a code and the sequence may move by two, not five.
TEST_F(ConfirmacaoImportacao, ObservationsAskOnlyForTheRowsWithoutTheirKey) {
  auto* O = Nodo("OKA_BASE_TOBSERVACAO", nodo::cObservacoes);
  for (int k = 1; k <= 5; ++k) {
    O->Append();
    O->FN("BDCODOBS").SetAsInteger(-k);
    O->FN("BDCODEMP").SetAsInteger(1);
    O->FN("BDNOMEOBS").SetAsString("Observação " + std::to_string(k));
    if (k % 2 == 1) O->FN("BDEDITCHAVE").SetAsInteger(900 + k);  // matched with a stored observation
    O->Post();
  }
  auto* u = Utilitario<TConfirmacaoPassoAPasso>({O});
  const int64_t wAntes = Sequencia("Observacao");
  u->Chaves();
  const int64_t wDepois = Sequencia("Observacao");
  EXPECT_EQ(wDepois - wAntes, 2);
  // New codes are given in staged order. If the sequence ends at 12, row -2 gets 11 and row -4
  // gets 12, while the matched rows map to 901, 903 and 905 without a request.
  std::map<std::string, int> wEsperado = {{"-1", 901}, {"-3", 903}, {"-5", 905},
                                          {"-2", static_cast<int>(wDepois) - 1}, {"-4", static_cast<int>(wDepois)}};
  for (const auto& [wAntiga, wNova] : wEsperado) {
    int k = 0;
    // The return value tells whether the staged key is known at all, and k receives the issued
    // one. Both are checked, because k keeps its 0 when nothing is found.
    EXPECT_TRUE(O->GetChaveImportacao(wAntiga, k)) << wAntiga;
    EXPECT_EQ(k, wNova) << wAntiga;
  }
  // The matched rows keep their staged code; the new ones carry the issued one.
  std::vector<int> wCodigos;
  // The codes are collected and then sorted, so the check does not depend on the order in which
  // the node delivers rows after their codes have changed.
  for (O->First(); !O->Eof(); O->Next()) wCodigos.push_back(O->FN("BDCODOBS").AsInteger());
  std::sort(wCodigos.begin(), wCodigos.end());
  EXPECT_EQ(wCodigos, (std::vector<int>{-5, -3, -1, static_cast<int>(wDepois) - 1, static_cast<int>(wDepois)}));
}

// The staged codes 1 and 2 are placeholders. Both rows must be replaced from one block, and the
// set would shrink to one element if they received the same code.
TEST_F(ConfirmacaoImportacao, TwoStagedSatEquipmentsGetTwoReservedCodes) {
  auto* S = Nodo("OKA_BASE_TEQUIPASAT", nodo::cEquipamentoSat);
  for (int k : {1, 2}) {
    S->Append();
    S->FN("BDCODEMP").SetAsInteger(1);
    S->FN("BDCODEQUIPSAT").SetAsInteger(k);
    S->FN("BDNRSERIE").SetAsString("SAT" + std::to_string(k));
    S->Post();
  }
  auto* u = Utilitario<TConfirmacaoPassoAPasso>({S});
  const int64_t wAntes = Sequencia("EQUIPSAT");
  u->Chaves();
  const int64_t wDepois = Sequencia("EQUIPSAT");
  // One code per row: two staged devices move the sequence by two.
  EXPECT_EQ(wDepois - wAntes, 2);
  std::set<int> wCodigos;
  for (S->First(); !S->Eof(); S->Next()) wCodigos.insert(S->FN("BDCODEQUIPSAT").AsInteger());
  EXPECT_EQ(wCodigos, (std::set<int>{static_cast<int>(wDepois) - 1, static_cast<int>(wDepois)}));
}

// Nozzle numbers do not come from a sequence. Each tank and pump pair continues after its highest
// stored number within the company, and a pair with nothing stored starts at 1.
TEST_F(ConfirmacaoImportacao, NozzlesAreNumberedPerPumpFromTheServersList) {
  // Stored: nozzles 1 and 2 of tank 1, pump 1.
  SQL("insert into OKA_EMP_TCADBICO (BDCODEMP, BDCODTANQUE, BDCODBOMBA, BDCODBICO) values (1, 1, 1, 1)");
  SQL("insert into OKA_EMP_TCADBICO (BDCODEMP, BDCODTANQUE, BDCODBOMBA, BDCODBICO) values (1, 1, 1, 2)");
  // Nozzle 9 has the same tank and pump but belongs to company 2. If the company were ignored, the
  // first new nozzle would become 10 and not 3.
  SQL("insert into OKA_EMP_TCADBICO (BDCODEMP, BDCODTANQUE, BDCODBOMBA, BDCODBICO) values (2, 1, 1, 9)");
  auto* B = Nodo("OKA_EMP_TCADBICO", nodo::cBicos);
  // Tank 1 with pump 1 has 1 and 2 stored, so its staged nozzles become 3 and 4. Tank 2 with pump
  // 5 has none and keeps 1 to 3. The last row brings its own number 7 in Editada and takes it
  // unchanged.
  struct {
    int Tanque, Bomba, Bico, Editada, Esperado;
  } const cBicos[] = {{1, 1, 1, 0, 3}, {1, 1, 2, 0, 4}, {2, 5, 1, 0, 1}, {2, 5, 2, 0, 2}, {2, 5, 3, 0, 3},
                      {3, 6, 1, 7, 7}};
  for (const auto& b : cBicos) {
    B->Append();
    B->FN("BDCODEMP").SetAsInteger(1);
    B->FN("BDCODTANQUE").SetAsInteger(b.Tanque);
    B->FN("BDCODBOMBA").SetAsInteger(b.Bomba);
    B->FN("BDCODBICO").SetAsInteger(b.Bico);
    if (b.Editada) B->FN("BDEDITCHAVE").SetAsInteger(b.Editada);
    B->Post();
  }
  auto* u = Utilitario<TConfirmacaoPassoAPasso>({B});
  u->Chaves();
  for (const auto& b : cBicos) {
    int k = 0;
    // The staged key of a nozzle is the text tank-pump-nozzle, as the nozzle number alone repeats
    // between pumps. "1-1-2" leads to 4, for example.
    const std::string wTexto =
        std::to_string(b.Tanque) + "-" + std::to_string(b.Bomba) + "-" + std::to_string(b.Bico);
    EXPECT_TRUE(B->GetChaveImportacao(wTexto, k)) << wTexto;
    EXPECT_EQ(k, b.Esperado) << wTexto;
  }
  // The asterisk stands for a filled BDALTERCHAVE, which is expected only where the number really
  // changed: "1-1-3*" was 1, while "2-5-1" kept its value. A multiset keeps duplicates visible, so
  // two nozzles with one number would fail.
  std::multiset<std::string> wLinhas;
  for (B->First(); !B->Eof(); B->Next())
    wLinhas.insert(B->FN("BDCODTANQUE").AsString() + "-" + B->FN("BDCODBOMBA").AsString() + "-" +
                   B->FN("BDCODBICO").AsString() + (B->FN("BDALTERCHAVE").IsNull() ? "" : "*"));
  EXPECT_EQ(wLinhas, (std::multiset<std::string>{"1-1-3*", "1-1-4*", "2-5-1", "2-5-2", "2-5-3", "3-6-7*"}));
}

TEST_F(ConfirmacaoImportacao, ProductLinesAreNumberedInsideTheirItemAfterTheStoredOnes) {
  // Stored: product lines 1 and 2 of item 1 of entry 50.
  SQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) values (1, 50, 1, 1)");
  SQL("insert into OKA_EMP_TMOVPROENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMPRO) values (1, 50, 1, 2)");
  auto* L = Nodo("OKA_EMP_TMOVPROENT", nodo::cProdutosEntrada);
  // The last row has BDALTERCHAVE filled before the phase starts. Such a row counts as already
  // numbered and keeps its 7, although item 2 of entry 50 has no stored lines.
  struct {
    int Chave, Ordem, OrdemPro;
    bool Marcada;
    const char* Esperado;
  } const cLinhas[] = {{50, 1, 1, false, "3*"}, {50, 1, 2, false, "4*"}, {60, 1, 1, false, "1"}, {60, 1, 2, false, "2"},
                       {50, 2, 7, true, "7*"}};
  for (const auto& l : cLinhas) {
    L->Append();
    L->FN("BDCODEMP").SetAsInteger(1);
    L->FN("BDCHAVE").SetAsInteger(l.Chave);
    L->FN("BDORDEM").SetAsInteger(l.Ordem);
    L->FN("BDORDEMPRO").SetAsInteger(l.OrdemPro);
    if (l.Marcada) L->FN("BDALTERCHAVE").SetAsInteger(1);
    L->Post();
  }
  auto* u = Utilitario<TConfirmacaoPassoAPasso>({L});
  u->Chaves();
  // The expected texts are built from the same table as the staged rows. Comparing multisets
  // leaves row order out of the check but still catches a number given twice.
  std::multiset<std::string> wObtido, wEsperado;
  for (L->First(); !L->Eof(); L->Next())
    wObtido.insert(L->FN("BDCHAVE").AsString() + "/" + L->FN("BDORDEM").AsString() + "/" + L->FN("BDORDEMPRO").AsString() +
                   (L->FN("BDALTERCHAVE").IsNull() ? "" : "*"));
  for (const auto& l : cLinhas)
    wEsperado.insert(std::to_string(l.Chave) + "/" + std::to_string(l.Ordem) + "/" + l.Esperado);
  EXPECT_EQ(wObtido, wEsperado);
  // These lines leave no staged-to-issued pairs behind, so a later step cannot look up their
  // numbers through this node.
  EXPECT_EQ(L->GetQtdChavesImportacao(), 0);
}

// Payment orders are requested once per operation and must be the same in the payment node and in
// its posting links. A row with BDALTERCHAVE filled is left out of the request.
TEST_F(ConfirmacaoImportacao, PaymentsOfEachOperationAskForTheirOwnOrders) {
  auto* P = Nodo("OKA_EMP_TMOVOPIMOBI_F200_PGTO", nodo::cPagamentosImob);
  auto* L = TTOL_OKA_EMP_TMOVOPIMOBI_F200_PGMGR::CreateMgr(FDono.get(), true, true);
  // L is not passed to the utility as a node. It is reached only through this list of the payment
  // node, and has to be renumbered along with it.
  P->FListaDAOOnLine.push_back(L);
  struct {
    int Chave, Ordem;
    bool Marcada;
  } const cPagamentos[] = {{10, 1, false}, {10, 2, false}, {20, 1, false}, {30, 1, true}};
  for (const auto& p : cPagamentos) {
    P->Append();
    P->FN("BDCODEMP").SetAsInteger(1);
    P->FN("BDCHAVE").SetAsInteger(p.Chave);
    P->FN("BDORDEMPGTO").SetAsInteger(p.Ordem);
    if (p.Marcada) P->FN("BDALTERCHAVE").SetAsInteger(1);
    P->Post();
    L->Append();
    L->FN("BDCODEMP").SetAsInteger(1);
    // Gives each link a distinct key of its own, for example 10 * 100 + 2 = 1002; the operation it
    // belongs to is in BDCHAVELAN.
    L->FN("BDCHAVE").SetAsInteger(p.Chave * 100 + p.Ordem);
    L->FN("BDCHAVELAN").SetAsInteger(p.Chave);
    L->FN("BDORDEMPGTO").SetAsInteger(p.Ordem);
    L->Post();
  }
  auto* u = Utilitario<TConfirmacaoPassoAPasso>({P});
  const int64_t wAntes = Sequencia("OpImobF200Pgto");
  u->Chaves();
  const int wFim = static_cast<int>(Sequencia("OpImobF200Pgto"));
  // Two requests (operations 10 and 20), the last one for operation 20; operation 30 asked nothing.
  EXPECT_EQ(wFim - wAntes, 3);
  // Groups the orders by operation and sorts them, so both nodes can be compared with one expected
  // map although their operation columns have different names.
  auto wOrdens = [](TDAOFactory* d, const char* prChave) {
    std::map<int, std::vector<int>> w;
    for (d->First(); !d->Eof(); d->Next()) w[d->FN(prChave).AsInteger()].push_back(d->FN("BDORDEMPGTO").AsInteger());
    for (auto& [k, v] : w) std::sort(v.begin(), v.end());
    return w;
  };
  // If the sequence ends at 8, operation 10 holds 6 and 7 and operation 20 holds 8. Operation 30
  // keeps its staged order 1.
  const std::map<int, std::vector<int>> wEsperado = {{10, {wFim - 2, wFim - 1}}, {20, {wFim}}, {30, {1}}};
  EXPECT_EQ(wOrdens(P, "BDCHAVE"), wEsperado);
  EXPECT_EQ(wOrdens(L, "BDCHAVELAN"), wEsperado) << "the posting links are numbered alike";
  // Staged order -> issued order, by the payment node only.
  EXPECT_EQ(P->GetQtdChavesImportacao(), 2);  // "1" and "2" of the text keys of the rows keyed
  EXPECT_EQ(L->GetQtdChavesImportacao(), 0);
}

// Each reference column has its own flag column, and a reference changes only when the flag is 1
// and the staged key has an issued key other than 0. The two participants of a row are decided
// independently.
TEST_F(ConfirmacaoImportacao, ReferencesAreReKeyedOnlyWhereFlaggedAndWithAnIssuedKey) {
  auto* P = Nodo("TTERCEIRO", nodo::cParticipantes);
  // The pairs are entered by hand, so the re-keying can be tested without a key phase before it.
  P->AddChaveImportacao("501", 45);
  P->AddChaveImportacao("502", 46);
  P->AddChaveImportacao("503", 0);  // an issued key of 0 is never written
  auto* C = Nodo("OKA_EMP_TMOVOPECARTAO1601", nodo::cCartao1601,
                 ", cast(null as integer) as BDALTCODTERIP, cast(null as integer) as BDALTCODTERIT");
  // Esperado reads "IP/flag IT/flag". In the first row 501 becomes 45 and its flag falls to 0,
  // which marks the reference as done; 502 stays because its flag was 0 already. In the last row
  // both flags remain 1, since neither key could be resolved.
  struct {
    int IP;
    Variant FlagIP;
    int IT;
    Variant FlagIT;
    const char* Esperado;
  } const cLinhas[] = {
      {501, Variant(1), 502, Variant(0), "45/0 502/0"},        // IP re-keyed, IT kept (flag 0)
      {501, Variant(), 502, Variant(1), "501/ 46/0"},          // null flag kept
      {503, Variant(1), 999, Variant(1), "503/1 999/1"},       // issued 0, unknown staged key
  };
  int n = 0;
  for (const auto& l : cLinhas) {
    C->Append();
    C->FN("BDCODEMP").SetAsInteger(1);
    C->FN("BDCHAVE").SetAsInteger(++n);
    C->FN("BDCODPARIP").SetAsInteger(l.IP);
    C->FN("BDALTCODTERIP").SetAsVariant(l.FlagIP);
    C->FN("BDCODPARIT").SetAsInteger(l.IT);
    C->FN("BDALTCODTERIT").SetAsVariant(l.FlagIT);
    C->Post();
  }
  auto* u = Utilitario<TConfirmacaoPassoAPasso>({P, C});
  u->ReChaves();
  n = 0;
  for (const auto& l : cLinhas) {
    // SearchKey places the cursor on the row that the next reads rely on, hence ASSERT and not
    // EXPECT. The counter was reset to follow the same numbering as the staging loop.
    ASSERT_TRUE(C->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(++n)}));
    EXPECT_EQ(C->FN("BDCODPARIP").AsString() + "/" + C->FN("BDALTCODTERIP").AsString() + " " +
                  C->FN("BDCODPARIT").AsString() + "/" + C->FN("BDALTCODTERIT").AsString(),
              l.Esperado)
        << n;
  }
  // The card operations themselves take keys of their block, all rows.
  const int64_t wAntes = Sequencia("OpeCartao1601");
  // The key phase can come after the re-keying here only because the participant pairs were
  // entered by hand.
  u->Chaves();
  EXPECT_EQ(Sequencia("OpeCartao1601") - wAntes, 3);
  for (const char* k : {"1", "2", "3"}) {
    int wNova = 0;
    EXPECT_TRUE(C->GetChaveImportacao(k, wNova)) << k;
    EXPECT_GT(wNova, wAntes) << k;
  }
}

// All four rows refer to participant 45, which is both a stored code and the staged code of a new
// participant. Only the flag tells them apart, and a row marked as exchanged keeps 45 even with
// the flag at 1.
TEST_F(ConfirmacaoImportacao, AServiceEntryKeepsAStoredOrExchangedParticipant) {
  auto* P = Nodo("TTERCEIRO", nodo::cParticipantes);
  P->AddChaveImportacao("45", 900);  // a staged participant whose provisional code is a stored one's
  auto* S = Nodo("OKA_EMP_TMOVSER", nodo::cServicos,
                 ", cast(null as integer) as BDALTCODTER, cast(null as varchar(5)) as BDTROCOUPART");
  // The first row alone meets both conditions and moves to 900. Flag 0, a null flag and
  // BDTROCOUPART "TRUE" each suffice to leave the code as it was.
  struct {
    Variant Flag;
    const char* Troca;
    int Esperado;
  } const cLinhas[] = {{Variant(1), "FALSE", 900}, {Variant(0), "FALSE", 45}, {Variant(), "", 45}, {Variant(1), "TRUE", 45}};
  int n = 0;
  for (const auto& l : cLinhas) {
    S->Append();
    S->FN("BDCODEMP").SetAsInteger(1);
    S->FN("BDCHAVE").SetAsInteger(++n);
    S->FN("BDCODTER").SetAsInteger(45);
    S->FN("BDALTCODTER").SetAsVariant(l.Flag);
    if (*l.Troca) S->FN("BDTROCOUPART").SetAsString(l.Troca);
    S->Post();
  }
  Utilitario<TConfirmacaoPassoAPasso>({P, S})->ReChaves();
  n = 0;
  for (const auto& l : cLinhas) {
    ASSERT_TRUE(S->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(++n)}));
    EXPECT_EQ(S->FN("BDCODTER").AsInteger(), l.Esperado) << n;
  }
}

// The pump pair 1 to 31 is known and every seal is flagged for re-keying, so the mark in
// BDINCONSISTENTE is the only difference between the rows.
TEST_F(ConfirmacaoImportacao, SealsMarkedOutOfTheImportKeepTheirPump) {
  auto* Bo = Nodo("OKA_EMP_TCADBOMBA", nodo::cBombas);
  Bo->Append();
  Bo->FN("BDCODEMP").SetAsInteger(1);
  Bo->FN("BDCODBOMBA").SetAsInteger(-1);
  Bo->Post();
  Bo->AddChaveImportacao("1", 31);
  // The seals are owned by the pump node and are not in the list given to the utility, which finds
  // them through that node. The pump table only lends the column types here.
  auto* L = TDAOFactory::Create(Bo, "dmYKEmpresaCadastro", "TBOKA_EMP_TCADLACRE", "OKA_EMP_TCADBOMBA", 0, tpMemory, "");
  L->CommandText("select first 0 BDCODEMP, BDCODBOMBA, cast(null as integer) as BDALTCODBOMBA, cast(null as integer) "
                 "as BDEDITCHAVE, cast(null as integer) as BDLACRE, cast(null as varchar(1)) as BDINCONSISTENTE "
                 "from OKA_EMP_TCADBOMBA");
  // The link uses the company alone. The staged pump has code -1 and the seals carry 1, so a link
  // that included the pump code would show no seals.
  L->SetMasterFields("BDCODEMP");
  const char* const cMarcas[] = {"", "1", "2", "3", "4"};
  int wLacre = 0;
  for (const char* m : cMarcas) {
    L->Append();
    L->FN("BDCODEMP").SetAsInteger(1);
    L->FN("BDCODBOMBA").SetAsInteger(1);
    L->FN("BDALTCODBOMBA").SetAsInteger(1);
    L->FN("BDLACRE").SetAsInteger(++wLacre);
    if (*m) L->FN("BDINCONSISTENTE").SetAsString(m);
    L->Post();
  }
  Utilitario<TConfirmacaoPassoAPasso>({Bo})->ReChaves();
  std::map<int, int> wBombaDoLacre;
  for (L->First(); !L->Eof(); L->Next()) wBombaDoLacre[L->FN("BDLACRE").AsInteger()] = L->FN("BDCODBOMBA").AsInteger();
  // Marks 1, 2 and 3 hold seals 2, 3 and 4 on pump 1. Mark 4 does not, so seal 5 follows its pump
  // to 31 like the first one.
  EXPECT_EQ(wBombaDoLacre, (std::map<int, int>{{1, 31}, {2, 1}, {3, 1}, {4, 1}, {5, 31}}));
}

// Seals of two pumps are staged alternately, so the codes must be grouped by pump and not handed
// out in row order. Each pump makes its own request and uses the answer from the top down.
TEST_F(ConfirmacaoImportacao, SealsOfEachPumpCountDownFromTheirOwnAnswer) {
  auto* Bo = Nodo("OKA_EMP_TCADBOMBA", nodo::cBombas);
  Bo->Append();
  Bo->FN("BDCODEMP").SetAsInteger(1);
  Bo->FN("BDCODBOMBA").SetAsInteger(-1);
  Bo->Post();
  Bo->AddChaveImportacao("1", 31);
  Bo->AddChaveImportacao("2", 32);
  auto* L = TDAOFactory::Create(Bo, "dmYKEmpresaCadastro", "TBOKA_EMP_TCADLACRE", "OKA_EMP_TCADBOMBA", 0, tpMemory, "");
  L->CommandText("select first 0 BDCODEMP, BDCODBOMBA, cast(null as integer) as BDALTCODBOMBA, cast(null as integer) "
                 "as BDEDITCHAVE, cast(null as integer) as BDLACRE from OKA_EMP_TCADBOMBA");
  L->SetMasterFields("BDCODEMP");  // every seal of the company under the staged pump
  int wLacre = 0;
  for (int wBomba : {1, 2, 1, 2}) {
    L->Append();
    L->FN("BDCODEMP").SetAsInteger(1);
    L->FN("BDCODBOMBA").SetAsInteger(wBomba);
    L->FN("BDALTCODBOMBA").SetAsInteger(1);
    L->FN("BDLACRE").SetAsInteger(++wLacre);
    L->Post();
  }
  auto* u = Utilitario<TConfirmacaoPassoAPasso>({Bo});
  u->ReChaves();
  // The sequence is read only after the re-keying, because the seal codes are requested during
  // that step and not in the key phase.
  const int wFim = static_cast<int>(Sequencia("Lacre"));
  std::map<int, std::vector<int>> wPorBomba;
  for (L->First(); !L->Eof(); L->Next())
    wPorBomba[L->FN("BDCODBOMBA").AsInteger()].push_back(L->FN("BDEDITCHAVE").AsInteger());
  // Pump 31's request came first: its two codes are the top of its block, counting down.
  EXPECT_EQ(wPorBomba[31], (std::vector<int>{wFim - 2, wFim - 3}));
  // With the sequence ending at 40, pump 31 has codes 38 and 37 for seals 1 and 3, and pump 32 has
  // 40 and 39 for seals 2 and 4.
  EXPECT_EQ(wPorBomba[32], (std::vector<int>{wFim, wFim - 1}));
  // Two groups in total mean that no seal was left on the staged pump codes 1 or 2.
  EXPECT_EQ(wPorBomba.size(), 2u);
}

TEST_F(ConfirmacaoImportacao, VoidedNumbersJoinTheRunAndAFailureUndoesThem) {
  NovaExecucao();
  Nota(1, 300);
  ASSERT_TRUE(Utilitario({H})->ExecutaImportacao());
  const int wChave = static_cast<int>(Valor("select BDCHAVE from OKA_EMP_TMOVENT where BDNUMDOCINI = 300"));
  // The coalesce to -1 keeps a null situation apart from a situation of 0, so the comparison with
  // the original value is exact.
  auto wSituacao = [&] { return Valor("select coalesce(BDCODSITNF, -1) from OKA_EMP_TMOVENT where BDNUMDOCINI = 300"); };
  const int64_t wOriginal = wSituacao();
  // Stages a row that points to the stored note by company and key. The row identifies the note to
  // be voided and is not a new entry.
  auto wInutilizada = [&](const std::string& prDescricao) {
    auto* V = Nodo("OKA_EMP_TMOVENT", prDescricao);
    V->Append();
    V->FN("BDCODEMP").SetAsInteger(1);
    V->FN("BDCHAVE").SetAsInteger(wChave);
    V->Post();
    return V;
  };
  // The caption is compared as it stands: an upper-cased node is no list of voided numbers.
  {
    NovaExecucao();
    auto* V = wInutilizada("LANÇAMENTOS INUTILIZADOS");
    auto* u = Utilitario({V});
    Con().StartTransaction();
    u->AtualizaLancamentosInutilizados();
    Con().Rollback();
    EXPECT_EQ(wSituacao(), wOriginal);
  }
  // A run that fails at its last node undoes the voided situation; the voided row stays staged.
  NovaExecucao();
  auto* V = wInutilizada(nodo::cInutilizados);
  Nota(1, 301);
  auto* wFalha = Nodo("OKA_EMP_TMOVENT", "Outros");
  wFalha->Append();
  wFalha->FN("BDCODEMP").SetAsInteger(1);
  wFalha->FN("BDCHAVE").SetAsInteger(wChave);  // the key of a stored entry: the database refuses it
  wFalha->Post();
  // The failing node is last on purpose: the voided number and the good note have been handled by
  // then, so there is work for the rollback to undo.
  auto* u = Utilitario({V, H, wFalha});
  EXPECT_ANY_THROW(u->ExecutaImportacao());
  // The message remains readable on the utility after the exception has left ExecutaImportacao.
  EXPECT_FALSE(u->GetErroExecucao().empty());
  EXPECT_EQ(wSituacao(), wOriginal);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT"), 1) << "nothing of the failed run is stored";
  // The voided row is still in its node, which is what allows the same utility to run again below.
  EXPECT_EQ(V->RecordCount(), 1);
  ConfereLivros();
  // Without the failing node the same run stores the note and voids the stored one.
  wFalha->EmptyDataSetDao();
  ASSERT_TRUE(u->ExecutaImportacao());
  // The situation is now the one the run writes for a voided number, and the committed row has
  // left the node.
  EXPECT_EQ(wSituacao(), 5);
  EXPECT_EQ(V->RecordCount(), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT"), 2);
  // Voiding updates the stored note in place. A second row under the same key would mean that the
  // staged row had been inserted.
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDCHAVE = " + std::to_string(wChave)), 1);
  ConfereLivros();
}

// The mark of a debit row is derived from the exit item with the same entry key and order. The
// three rows cover an inconsistent item, a consistent one and an item that does not exist.
TEST_F(ConfirmacaoImportacao, DebitRowsFollowTheirExitItemsAndTheSummaryCountsThem) {
  auto* S = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true);
  auto* I = TLancamentoItemSaidaMGR::CreateMgr(S, true, true);
  S->AddAggregateDAO(I);
  // The selects of the items and of the debit rows are replaced to add BDINCONSISTENTE, which is
  // read from the items and written to the debit rows.
  I->CommandText("select first 0 i.*, cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TMOVSAIITENS i");
  auto* D = TOKA_EMP_TPLANILHASNDEBMGR::CreateMgr(FDono.get(), true, true);
  D->CommandText("select first 0 d.*, cast(null as integer) as BDINCONSISTENTE from OKA_EMP_TPLANILHASNDEB d");
  S->Append();
  S->FN("BDCODEMP").SetAsInteger(1);
  S->FN("BDCHAVE").SetAsInteger(5);
  S->Post();
  for (int o : {1, 2}) {
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(1);
    I->FN("BDCHAVE").SetAsInteger(5);
    I->FN("BDORDEM").SetAsInteger(o);
    I->FN("BDCODNAT").SetAsInteger(5206000);
    if (o == 1) I->FN("BDINCONSISTENTE").SetAsInteger(1);
    I->Post();
  }
  // Order 1 takes over the mark of its item, order 2 ends without one, and order 9 finds no item
  // and gets "2".
  struct {
    int Ordem;
    const char* Esperado;
  } const cDebitos[] = {{1, "1"}, {2, ""}, {9, "2"}};
  int n = 0;
  for (const auto& d : cDebitos) {
    D->Append();
    D->FN("BDCODEMP").SetAsInteger(1);
    D->FN("BDCODPLASN").SetAsInteger(++n);
    D->FN("BDCHAVE").SetAsInteger(5);
    D->FN("BDORDEM").SetAsInteger(d.Ordem);
    // Every row starts with 7, a value none of the results uses, so a row the routine passed over
    // would be noticed.
    D->FN("BDINCONSISTENTE").SetAsInteger(7);
    D->Post();
  }
  auto* u = Utilitario({S, D});
  // Both summary entries start at 0. Only the one with the caption of the debit rows receives
  // their count, 3, and the other one stays untouched.
  u->GetArrayImportados().push_back({nodo::cAnulacaoSN, 0});
  u->GetArrayImportados().push_back({"Outros", 0});
  u->AtualizaLancamentosSimplesNacional();
  n = 0;
  for (const auto& d : cDebitos) {
    ASSERT_TRUE(D->SearchKey("BDCODEMP;BDCODPLASN", {Variant(1), Variant(++n)}));
    EXPECT_EQ(D->FN("BDINCONSISTENTE").AsString(), d.Esperado) << d.Ordem;
  }
  EXPECT_EQ(u->GetArrayImportados()[0].wAntes, 3);
  EXPECT_EQ(u->GetArrayImportados()[1].wAntes, 0);
}

// The first note is stored before the period is locked; the second run then tries to void it. The
// refusal covers the whole run, so note 301 is not stored either.
TEST_F(ConfirmacaoImportacao, VoidedNumbersOfALockedPeriodRefuseTheRun) {
  NovaExecucao();
  Nota(1, 300);
  ASSERT_TRUE(Utilitario({H})->ExecutaImportacao());
  const int64_t wChave = Valor("select BDCHAVE from OKA_EMP_TMOVENT where BDNUMDOCINI = 300");
  // The locked range covers 5 March 2024, the issue date Nota gives every note, and applies to
  // company 1 only.
  SQL("INSERT INTO TBLOQUEIO_LANCAMENTO (BDCODIGO, BDCODEMP, BDSISTEMA, BDDATAINI, BDDATAFIM) "
      "VALUES (1, 1, 3, '2024-03-01', '2024-03-31')");
  NovaExecucao();
  auto* V = Nodo("OKA_EMP_TMOVENT", nodo::cInutilizados);
  V->Append();
  V->FN("BDCODEMP").SetAsInteger(1);
  V->FN("BDCHAVE").SetAsInteger(static_cast<int>(wChave));
  V->Post();
  // Another company's voided row is not the run's.
  V->Append();
  V->FN("BDCODEMP").SetAsInteger(2);
  V->FN("BDCHAVE").SetAsInteger(static_cast<int>(wChave));
  V->Post();
  Nota(1, 301);
  auto* u = Utilitario({V, H});
  // A try block is used because the message matters as well as the exception: the refusal has to
  // be the one about the period and not some other failure.
  try {
    u->ExecutaImportacao();
    FAIL() << "voided a number in a locked period";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("você não tem permissão para gerar ou excluir nesse período"), std::string::npos)
        << e.what();
  }
  // The situation is still empty or 0, so the stored note was not voided.
  EXPECT_EQ(Valor("select coalesce(BDCODSITNF, 0) from OKA_EMP_TMOVENT where BDNUMDOCINI = 300"), 0);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT"), 1);
}

// The node records how often its routine ran and whether a transaction was open at that moment.
// Being inside the transaction means that its writes would be undone along with a failing run.
TEST_F(ConfirmacaoImportacao, EachNodeRunsItsAfterImportRoutineInTheRun) {
  struct TNodoComRotina : public TDAOFactory {
    using TDAOFactory::TDAOFactory;
    int Vezes = 0;
    bool EmTransacao = false;
    void RTTI_AposImportacao() override {
      ++Vezes;
      EmTransacao = TConexaoBanco::Atual().InTransaction();
    }
  };
  auto* d = new TNodoComRotina(FDono.get(), "dmYKEmpresaCadastro", "tbRotina", "OKA_BASE_TOBSERVACAO", 0, tpMemory, "");
  auto* u = Utilitario({d});
  // The node has no rows from which a company could be read, and a run without one is refused, so
  // it is set explicitly.
  u->SetCodEmp(1);
  ASSERT_TRUE(u->ExecutaImportacao());
  EXPECT_EQ(d->Vezes, 1);
  EXPECT_TRUE(d->EmTransacao);
}

// The row has no BDCODEMP and SetCodEmp is not called, so the run has no company to work for.
TEST_F(ConfirmacaoImportacao, ARunWithoutCompanyIsRefused) {
  auto* O = Nodo("OKA_BASE_TOBSERVACAO", nodo::cObservacoes);
  O->Append();
  O->FN("BDCODOBS").SetAsInteger(-1);
  O->FN("BDNOMEOBS").SetAsString("Sem empresa");
  O->Post();
  auto* u = Utilitario({O});
  const int64_t wAntes = Sequencia("Observacao");
  try {
    u->ExecutaImportacao();
    FAIL() << "a run without company was confirmed";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("sem empresa"), std::string::npos) << e.what();
  }
  // The refusal comes before the key phase: an unchanged sequence shows that no code was spent on
  // the rejected row.
  EXPECT_EQ(Sequencia("Observacao"), wAntes);
  EXPECT_EQ(Valor("select count(*) from OKA_BASE_TOBSERVACAO where BDNOMEOBS = 'Sem empresa'"), 0);
}

// The run is repeated on the same database to show that a note held back does not disturb the next
// import. Note 666 is staged anew each time, next to 501 and then 502.
TEST_F(ConfirmacaoImportacao, WithoutAScreenTheInconsistentNoteStaysStagedAndIsListed) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    Nota(1, 500 + wRun);
    Nota(1, 666);
    // The host's review screen, headless, confirms through its utility.
    auto* wTela = new TfrImportacao_Padrao_TreeView_KVT(FSessao);
    auto* u = new TConfirmacaoComVerificacao(FSessao);
    // Set before the click, because the confirmation starts there and must already know that
    // nobody can answer a dialog.
    u->SetSemTela(true);
    wTela->SetUtil(u);
    wTela->SetListaObj({H});
    wTela->spImportacaoClick();
    // The screen is new in each pass, so its counter is 1 both times.
    EXPECT_EQ(wTela->ImportacoesConfirmadas(), 1);
    // The consistent note is stored with its item under a key of the server.
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = " + std::to_string(500 + wRun)), 1);
    // Both rows asked for keys (every row of the node does); the stored note took the first.
    EXPECT_EQ(Valor("select BDCHAVE from OKA_EMP_TMOVENT where BDNUMDOCINI = " + std::to_string(500 + wRun)),
              Sequencia("OKA_EMP_TMOVENT") - 1);
    // The inconsistent note is held back without an exception; only its own rows are left out of
    // the tables.
    EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = 666"), 0);
    // The other stays staged with its item and is listed on one line with its reason.
    ASSERT_EQ(H->RecordCount(), 1);
    EXPECT_EQ(H->FN("BDNUMDOCINI").AsInteger(), 666);
    EXPECT_EQ(I->RecordCount(), 1);
    // ASSERT protects the access to the first element in the next line.
    ASSERT_EQ(u->GetLinhasRetidas().size(), 1u);
    const std::string& l = u->GetLinhasRetidas()[0];
    EXPECT_NE(l.find("666"), std::string::npos) << l;
    EXPECT_NE(l.find("série 1"), std::string::npos) << l;
    EXPECT_NE(l.find("participante sem inscrição"), std::string::npos) << l;
    // The reason must fit on one line, since each retained note takes exactly one entry of the
    // list.
    EXPECT_EQ(l.find('\n'), std::string::npos) << l;
    ConfereLivros();
  }
  // One entry per pass, 501 and 502, each with its single item.
  EXPECT_EQ(Entradas().size(), 2u);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENTITENS"), 2);
}

TEST_F(ConfirmacaoImportacao, TheHostsHandlerConfirmsWithoutAScreen) {
  // The handler below is given only a class name and creates the utility through the registry, so
  // the class must be registered before the screen is opened.
  TClassRegistry::RegisterClass("TConfirmacaoComVerificacao",
                                [](TComponent* o) -> TComponent* { return new TConfirmacaoComVerificacao(o); });
  std::vector<std::string> wLinhas;
  // The handler writes to wLinhas through this pointer, so the screen must be removed before the
  // vector goes out of scope.
  TPackagesUtil::RegistraTela("TfrImportacaoLancamentoProdutoTreeView",
                              ManipuladorConfirmacaoSemTela("TConfirmacaoComVerificacao", &wLinhas));
  NovaExecucao();
  Nota(1, 700);
  Nota(1, 666);
  // The importer opens its review screen with the nodes; the host confirms.
  TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoLancamentoProdutoTreeView", FSessao, {H},
                                              {TObjetoTela::Inteiro(1)}, H);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = 700"), 1);
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT where BDNUMDOCINI = 666"), 0);
  // One line for the note held back; the stored note 700 produces none.
  ASSERT_EQ(wLinhas.size(), 1u);
  EXPECT_NE(wLinhas[0].find("666"), std::string::npos) << wLinhas[0];
  ConfereLivros();
  // A confirmation the database refuses stores nothing and says so on one line.
  NovaExecucao();
  Nota(1, 701);
  auto* wFalha = Nodo("OKA_EMP_TMOVENT", "Outros");
  wFalha->Append();
  wFalha->FN("BDCODEMP").SetAsInteger(1);
  // Exactly one entry is stored at this point, so the query gives its key. Reusing that key makes
  // the database refuse the insert.
  wFalha->FN("BDCHAVE").SetAsInteger(static_cast<int>(Valor("select BDCHAVE from OKA_EMP_TMOVENT")));
  wFalha->Post();
  // Cleared so that the single line expected next can only come from the refused confirmation.
  wLinhas.clear();
  EXPECT_ANY_THROW(TPackagesUtil::CarregaFormParamsObjListaDAO("TfrImportacaoLancamentoProdutoTreeView", FSessao,
                                                               {H, wFalha}, {TObjetoTela::Inteiro(1)}, H));
  ASSERT_EQ(wLinhas.size(), 1u);
  // A result of 0 from rfind with position 0 means that the line begins with this text; what
  // follows it is left open.
  EXPECT_EQ(wLinhas[0].rfind("Importação não confirmada: ", 0), 0u) << wLinhas[0];
  EXPECT_EQ(Valor("select count(*) from OKA_EMP_TMOVENT"), 1);
  ConfereLivros();
  // Both registrations are made through class-level calls and outlast the fixture, so they are
  // taken back here to keep other tests from finding them.
  TPackagesUtil::RemoveTela("TfrImportacaoLancamentoProdutoTreeView");
  TClassRegistry::UnRegisterClass("TConfirmacaoComVerificacao");
}

// The copy is written only when there are inconsistent partners to report. Items that went through
// get a codrepro, while listed ones and those with status -1 are copied without it.
TEST_F(ConfirmacaoImportacao, TheMarkedCopyOfTheClientFile) {
  namespace fs = std::filesystem;
  // The process id in the folder name keeps test processes running at the same time from sharing
  // files.
  const fs::path wPasta = fs::temp_directory_path() / ("conf_imp_" + std::to_string(::getpid()));
  fs::create_directories(wPasta);
  const fs::path wArquivo = wPasta / "cliente.jsonl";
  {
    // The stream lives in its own block so that it is closed, and the file complete, before the
    // utility reads it.
    std::ofstream f(wArquivo);
    // The lines mix what the routine has to cope with: a number given as text or as a JSON number,
    // different status codes, and a line that is not JSON.
    f << R"({"items":[{"number":"10","status":{"code":0}},{"number":"11","status":{"code":0}},)"
         R"({"number":"12","status":{"code":-1}}]})"
      << "\n"
      << "not json\n"
      << R"({"items":[{"number":13,"status":{"code":2}}]})" << "\n";
  }
  auto* u = Utilitario({});
  u->wArquivoArqClientes = wArquivo.string();
  u->pSetaInconsistenciasNibo();
  EXPECT_FALSE(fs::exists(wPasta / "Inconsistencias" / "cliente.jsonl")) << "no copy for an empty list";
  // Only 11 is listed, so it is the one item with status 0 that must stay without the mark.
  u->FListaInconsistentesParceiros = {"11"};
  u->pSetaInconsistenciasNibo();
  std::ifstream c(wPasta / "Inconsistencias" / "cliente.jsonl");
  std::vector<std::string> wLinhas;
  for (std::string s; std::getline(c, s);) wLinhas.push_back(s);
  // Item 10 has status 0 and is not listed, so it is marked; 11 is listed and 12 has status -1, so
  // both stay as they were. Item 13 is marked with status 2 and a numeric number. The line that is
  // not JSON is dropped, which leaves two lines out of three.
  EXPECT_EQ(wLinhas, (std::vector<std::string>{
                         R"({"items":[{"number":"10","status":{"code":0,"codrepro":"799"}},{"number":"11","status":)"
                         R"({"code":0}},{"number":"12","status":{"code":-1}}]})",
                         R"({"items":[{"number":13,"status":{"code":2,"codrepro":"799"}}]})"}));
  fs::remove_all(wPasta);
}

}  // namespace ConfirmacaoImportacaoTest_
