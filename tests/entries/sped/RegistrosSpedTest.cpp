// Complementary information of goods entries and what it refers to (C110 to C116) and the exit's
// transport bill: bindings by flag, screens opened by name, the review grid, the row checks of an
// import, the coupon uniqueness query and the C110 child setters.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/sped/OKA_EMP_TMOVCUPOMREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVCUPREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVDOCFREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVENTSAIDOCAREF.h"
#include "entries/sped/OKA_EMP_TMOVENTSAIINFCOM.h"
#include "entries/sped/OKA_EMP_TMOVPROREF_PADRAO.h"
#include "entries/sped/OKA_EMP_TMOVSAIINFCOM.h"
#include "entries/sped/OKA_EMP_TMOVSAICTR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// Records the screens asked for by name.
class TTelas {
public:
  // Registers one recorder per screen name. The recorders capture this, so the object has to stay
  // where it was built and outlive the code that opens screens.
  explicit TTelas(std::vector<std::string> prNomes) : FNomes(std::move(prNomes)) {
    // Walks the member and not the parameter, whose content has already been moved into FNomes.
    for (const auto& n : FNomes) TPackagesUtil::RegistraTela(n, [this](const TPedidoTela& p) { Pedidos.push_back(p); });
  }
  // Withdraws the recorders when the scope ends. This also happens when a failed ASSERT leaves the
  // test early, so no recorder is left pointing to a destroyed object.
  ~TTelas() {
    for (const auto& n : FNomes) TPackagesUtil::RegistraTela(n, nullptr);
  }
  // Requests from the registered names in the order they were made, so the size counts them
  // together.
  std::vector<TPedidoTela> Pedidos;

private:
  std::vector<std::string> FNomes;
};

// Builds a manager whose class is not tied to one table, so the caller names the table and, where
// needed, the order column. The defaults give a binding outside imports and without an order
// column.
template <class T>
T* CriaRegistro(TComponent* prDono, const std::string& prTabela, bool prIntegracao = false,
                const std::string& prOrdem = "") {
  return CriaMgrTabela<T>(prDono, LigacaoTabela(prTabela, true, prIntegracao, false, prOrdem));
}

std::vector<std::string> Mensagens(const TInconsistencias_KVT& prLista) {
  std::vector<std::string> w;
  for (const auto& i : prLista.Itens()) w.push_back(i.FMensagem);
  return w;
}

}  // namespace

TEST(RegistrosSped, BindingsFollowTheirFlags) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);

  // With the first flag on, the manager binds to the registration data module and keeps its rows
  // in memory. The checks below pin the names and modes that follow from that one flag.
  auto* wEntCad = TOKA_EMP_TMOVENTCUPREFMGR::CreateMGR(&wDono, true);
  EXPECT_EQ(wEntCad->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(wEntCad->GetDataSetName(), "tbOKA_EMP_TMOVENTCUPREF");
  EXPECT_EQ(wEntCad->GetTypePost(), tpMemory);
  EXPECT_EQ(wEntCad->GetOrderField(), "bdORDEMCUPREF");
  EXPECT_EQ(wEntCad->GetTipoAgregacaoTreeView(), 2);

  // Import mode: no numbering, and the staged rows carry the file's model code and description.
  auto* wEntImp = TOKA_EMP_TMOVENTCUPREFMGR::CreateMGR(&wDono, false, true);
  EXPECT_EQ(wEntImp->GetDataModuleName(), "dmYKEmpresaConsulta");
  EXPECT_EQ(wEntImp->GetTypePost(), tpIntegracao);
  // The import binding opens without rows, since they are to come from the file and not from the
  // table.
  EXPECT_TRUE(wEntImp->IsEmpty());
  EXPECT_NE(wEntImp->FindField("BDDOCFIS"), nullptr);
  EXPECT_NE(wEntImp->FindField("BDDESCDOCFIS"), nullptr);

  // Bulk import of exits: the session table, flushed in packets of 2000.
  auto* wSaiBulk = TOKA_EMP_TMOVSAICUPREFMGR::CreateMGR(&wDono, false, true, true);
  EXPECT_EQ(wSaiBulk->GetTableName(), "TMP_OKA_EMP_TMOVSAICUPREF_TEMP");
  EXPECT_EQ(wSaiBulk->GetTableNamePhysicist(), "OKA_EMP_TMOVSAICUPREF");
  EXPECT_EQ(wSaiBulk->GetTypePost(), tpIntegracao);
  EXPECT_TRUE(wSaiBulk->GetHugeFileForTpIntegracao());
  EXPECT_EQ(wSaiBulk->GetPacketRecords(), 2000);

  // Transport bill of exits.
  auto* wCtrMem = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, true, true);
  EXPECT_EQ(wCtrMem->GetTypePost(), tpMemory);
  EXPECT_EQ(wCtrMem->GetDataModuleName(), "dmYKEmpresaCadastro");
  EXPECT_EQ(wCtrMem->GetDataSetName(), "tbOKA_EMP_TMOVSAICTR");
  EXPECT_EQ(TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, false)->GetTypePost(), tpTable);
  auto* wCtrImp = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, false, true, true);
  EXPECT_EQ(wCtrImp->GetTypePost(), tpIntegracao);
  EXPECT_EQ(wCtrImp->GetFieldsContainerName(), "FCConhecTranspSintegra");
  EXPECT_NE(wCtrImp->FindField("bdALTREMETENTE"), nullptr);
  // The last flag is what brings the session table; the import binding above gets tpIntegracao
  // without it.
  auto* wCtrBulk = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, false, false, true, true);
  EXPECT_EQ(wCtrBulk->GetTableName(), "TMP_OKA_EMP_TMOVSAICTR_TEMP");
  EXPECT_EQ(wCtrBulk->GetCamposVinculo(), "BDREMETENTE");
}

TEST(RegistrosSped, EachRegisterOpensItsScreenWithTheManagerFirst) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  wDono.SetName("frLancamentoSaida");
  // The manager is made by a function and not stored ready, so each one is created inside its own
  // case, after that case's recorders are in place. A null Grid marks a register whose review grid
  // is not tested.
  struct TCaso {
    std::function<TDAOFactoryInfComMGR*()> Cria;
    const char* Tela;
    const char* Grid;
  };
  const std::vector<TCaso> wCasos = {
      {[&] { return CriaRegistro<TOKA_EMP_TMOVPROREF_PADRAOMGR>(&wDono, "OKA_EMP_TMOVSAIPROREF", false, "BDORDEMPROREF"); },
       "TfrLancamentoProcessoReferenciado", "TfrImportacaoGrid_C111"},
      {[&] { return CriaRegistro<TOKA_EMP_TMOVDOCAREF_PADRAOMGR>(&wDono, "OKA_EMP_TMOVSAIDOCAREF", false, "BDORDEMDOCAREF"); },
       "TfrLancamentoDocARef", "TfrImportacaoGrid_C112"},
      {[&] { return CriaRegistro<TOKA_EMP_TMOVDOCFREF_PADRAOMGR>(&wDono, "OKA_EMP_TMOVSAIDOCFREF", false, "BDORDEMDOCFREF"); },
       "TfrLancamentoDocFiscalRef", "TfrImportacaoGrid_C113"},
      {[&] { return TOKA_EMP_TMOVSAICUPREFMGR::CreateMGR(&wDono, true); }, "TfrLancamentoCupomFiscalRef",
       "TfrImportacaoGrid_C114"},
      {[&] { return CriaRegistro<TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR>(&wDono, "OKA_EMP_TMOVSAICUPOMREF", false, "BDORDEMCUPOM"); },
       "TfrLancamentoCupomRef", "TfrImportacaoGrid_C116"},
      {[&] { return CriaRegistro<TOKA_EMP_TMOVENTSAIINFCOMDBMGR>(&wDono, "OKA_EMP_TMOVSAIINFCOM"); },
       "TfrLancamentoInformacaoComplementar", nullptr},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Tela);
    std::vector<std::string> wNomes = {c.Tela};
    if (c.Grid) wNomes.push_back(c.Grid);
    // Declared inside the loop, so each case starts with no requests and no dialogs, and the
    // counts below hold for every register.
    TTelas wTelas(wNomes);
    TRespondedorRoteiro wRoteiro;
    TInstalaRespondedor wInstala(wRoteiro);
    TDAOFactoryInfComMGR* wMgr = c.Cria();

    wMgr->Show(nullptr);
    ASSERT_EQ(wTelas.Pedidos.size(), 1u);
    EXPECT_EQ(wTelas.Pedidos[0].FNomeClasse, c.Tela);
    ASSERT_FALSE(wTelas.Pedidos[0].FObjetos.empty());
    EXPECT_EQ(wTelas.Pedidos[0].FObjetos.front().FComponente, wMgr);
    // Show was called with null, yet the request names the manager's owner as its sender.
    EXPECT_EQ(wTelas.Pedidos[0].FSender, &wDono);
    if (!c.Grid) continue;

    // The review grid: nothing to show without rows, the grid with the manager otherwise.
    wMgr->ShowGridImportacao(nullptr);
    ASSERT_EQ(wRoteiro.Dialogos().size(), 1u);
    EXPECT_EQ(wRoteiro.Dialogos()[0].FMensagem, "Não há dados a serem importados!");
    EXPECT_EQ(wTelas.Pedidos.size(), 1u);
    // The keys are set through the common base class, which is why one sequence serves registers
    // with different tables. One posted row is enough for the grid to open.
    wMgr->Append();
    wMgr->SetCODEMP(1);
    wMgr->SetCHAVE(5);
    wMgr->SetORDEMIC(1);
    wMgr->Post();
    wMgr->ShowGridImportacao(nullptr);
    // The second request is the grid's; the first came from Show. The click on the empty manager
    // added a dialog but no request.
    ASSERT_EQ(wTelas.Pedidos.size(), 2u);
    EXPECT_EQ(wTelas.Pedidos[1].FNomeClasse, c.Grid);
    EXPECT_EQ(wTelas.Pedidos[1].FObjetos.front().FComponente, wMgr);
  }
}

TEST(RegistrosSped, ReviewTreeButtonFindsTheRegisterUnderTheC110Row) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  TTelas wTelas({"TfrImportacaoGrid_C111"});
  TRespondedorRoteiro wRoteiro;
  TInstalaRespondedor wInstala(wRoteiro);
  auto* wC110 = CriaRegistro<TOKA_EMP_TMOVENTSAIINFCOMDBMGR>(&wDono, "OKA_EMP_TMOVENTINFCOM", false, "BDORDEMIC");
  auto* wC111 = CriaRegistro<TOKA_EMP_TMOVPROREF_PADRAOMGR>(&wDono, "OKA_EMP_TMOVENTPROREF", false, "BDORDEMPROREF");

  // No C111 manager under the master yet, then a master without rows: nothing to show.
  wC111->ClickC111(nullptr, wC110);
  wC110->AddAggregateDAO(wC111);
  wC111->ClickC111(nullptr, wC110);
  // One dialog per click: the first for the missing manager, the second for a master that has the
  // manager but no row.
  EXPECT_EQ(wRoteiro.Dialogos().size(), 2u);
  EXPECT_TRUE(wTelas.Pedidos.empty());

  // Master first, then child: the handler needs a row at both levels before it opens the grid.
  wC110->Append();
  wC110->SetCODEMP(1);
  wC110->SetCHAVE(7);
  wC110->Post();
  wC111->Append();
  wC111->SetNUMPROC("123/2024");
  wC111->Post();
  wC111->ClickC111(nullptr, wC110);
  ASSERT_EQ(wTelas.Pedidos.size(), 1u);
  // The grid gets the C111 manager found under the master, not the C110 manager that was passed to
  // the click.
  EXPECT_EQ(wTelas.Pedidos[0].FObjetos.front().FComponente, wC111);
}

TEST(RegistrosSped, C113RowChecksOfAnImport) {
  teste::TBancoTeste wBanco;
  // Participant 10 is the one known to the database, which makes 99 in the cases below an unknown
  // one.
  wBanco.Conexao().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (10, 'Fornecedor')");
  TComponent wDono(nullptr);
  auto* w = CriaRegistro<TOKA_EMP_TMOVDOCFREF_PADRAOMGR>(&wDono, "OKA_EMP_TMOVSAIDOCFREF", true);
  // Opens the row structure without data, since the filter asks for rows with no company. It adds
  // bdALTCODTER, the column that tells whether the participant was linked, which the cases fill
  // with null or 1.
  w->CommandText(
      "select d.*, cast(null as integer) as bdALTCODTER from OKA_EMP_TMOVSAIDOCFREF d where bdCODEMP is null");

  struct TCaso {
    const char* Nome;
    int Modelo;
    const char* ChaveNFe;
    int Terceiro;
    Variant Alterado;
    int NumDoc;
    std::vector<std::string> Esperado;
  };
  const std::string P = "C113 - chave '3', informação complementar '2'";
  // The first key has 44 digits once dots, spaces, dash and slash are dropped, and passes; the
  // second ends in X and fails. A missing participant is reported for document 15 under model 1,
  // but not under model 34 nor for number 0. Unknown participant 99 is reported when linked (1)
  // and ignored when not (null).
  const std::vector<TCaso> wCasos = {
      {"chave válida com pontuação", 30, "4323.1298 7654-3200/0110 6500 2000 0007 7711 2345 6789", 10, Variant(), 1, {}},
      {"chave inválida", 36, "4323129876543200011065002000000777112345678X", 10, Variant(), 1,
       {P + ": Chave NFe inválida."}},
      {"sem participante com número", 1, "", 0, Variant(), 15, {P + ": participante não informado."}},
      {"modelo 34 sem participante", 34, "", 0, Variant(), 15, {}},
      {"sem participante e número 0", 1, "", 0, Variant(), 0, {}},
      {"participante ligado e válido", 1, "", 10, Variant(1), 15, {}},
      {"participante ligado e desconhecido", 1, "", 99, Variant(1), 15,
       {P + ": participante não existente na base ou inconsistente!"}},
      {"participante desconhecido não ligado", 1, "", 99, Variant(), 15, {}},
  };
  // Rows of earlier cases stay in the set, so each new one needs its own order. The same number
  // later proves that the finding points to the current row.
  int wOrdem = 0;
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    w->Append();
    w->SetCODEMP(1);
    w->SetCHAVE(3);
    w->SetORDEMIC(2);
    w->SetORDEMDOCFREF(++wOrdem);
    w->SetCODDOCFIS(c.Modelo);
    w->SetCHAVENFE(Variant(std::string(c.ChaveNFe)));
    w->SetCODTER(c.Terceiro);
    w->SetNUMDOC(c.NumDoc);
    w->FN("bdALTCODTER").SetAsVariant(c.Alterado);
    w->Post();
    TInconsistencias_KVT wLista(nullptr);
    w->GetInconsistenciaRegistroDAO(&wLista);
    EXPECT_EQ(Mensagens(wLista), c.Esperado);
    if (wLista.Count() > 0) {
      // The finding carries the key of its row, by which the review can go back to it. It is a
      // warning, tiAtencao.
      EXPECT_EQ(wLista.Items(0).FListaPK.Valor("BDORDEMDOCFREF").AsInt64(), wOrdem);
      EXPECT_EQ(wLista.Items(0).FTipo, tiAtencao);
    }
  }
}

TEST(RegistrosSped, C110ChecksNameTheKindOnlyByTheManagersClass) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  // Adds the document key column as a null text, since the check copies it into its findings. The
  // %s is replaced by the table of each case.
  const std::string wEstrutura =
      "select c.*, cast(null as varchar(50)) as bdCHAVESPED from %s c where bdCODEMP is null";
  // Opens the structure and posts one row with two faults at once: key 0 and no registry code. A
  // single check then has to give both findings in a fixed order.
  auto wAbre = [&](TDAOFactoryInfComMGR* prMgr, const std::string& prTabela) {
    std::string wSQL = wEstrutura;
    wSQL.replace(wSQL.find("%s"), 2, prTabela);
    prMgr->CommandText(wSQL);
    prMgr->Append();
    prMgr->SetCODEMP(1);
    prMgr->SetCHAVE(0);
    prMgr->SetORDEMIC(3);
    prMgr->SetCHAVESPED("NOTA=#SAI#55#1#10#01012024#");
    prMgr->Post();
  };
  struct TCaso {
    TOKA_EMP_TMOVENTSAIINFCOMDBMGR* Mgr;
    const char* Tabela;
    const char* Tipo;
  };
  // The last two cases use the same entries table with different classes. The specific class
  // yields "entrada" and the common one an empty kind, so the word comes from the class and not
  // from the table.
  const std::vector<TCaso> wCasos = {
      {CriaRegistro<TOKA_EMP_TMOVSAIINFCOMMGR>(&wDono, "OKA_EMP_TMOVSAIINFCOM", true), "OKA_EMP_TMOVSAIINFCOM", "saída"},
      {CriaRegistro<TOKA_EMP_TMOVENTINFCOMMGR>(&wDono, "OKA_EMP_TMOVENTINFCOM", true), "OKA_EMP_TMOVENTINFCOM", "entrada"},
      {CriaRegistro<TOKA_EMP_TMOVENTSAIINFCOMDBMGR>(&wDono, "OKA_EMP_TMOVENTINFCOM", true), "OKA_EMP_TMOVENTINFCOM", ""},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Mgr->ClassName());
    wAbre(c.Mgr, c.Tabela);
    TInconsistencias_KVT wLista(nullptr);
    c.Mgr->GetInconsistenciaRegistroDAO(&wLista);
    // No entry key, then no registry code: the second text is the same for both kinds.
    ASSERT_EQ(wLista.Count(), 2);
    EXPECT_EQ(wLista.Items(0).FMensagem, std::string("C110 - lançamento de ") + c.Tipo +
                                             ", chave '0', ordem '3' : inf. complementar sem chave de lançamento informada!");
    EXPECT_EQ(wLista.Items(1).FMensagem,
              "C110 de Entrada - Chave '0', ordem '3': Informação complementar não informada.");
    // Both findings carry the document key, which is what leads back to the document while the
    // entry key is still 0.
    EXPECT_EQ(wLista.Items(0).FChaveDocumento, "NOTA=#SAI#55#1#10#01012024#");
    EXPECT_EQ(wLista.Items(1).FChaveDocumento, "NOTA=#SAI#55#1#10#01012024#");

    // A keyed row with its registry code passes.
    c.Mgr->Edit();
    c.Mgr->SetCHAVE(8);
    c.Mgr->SetORDEMINFCOM(4);
    c.Mgr->Post();
    TInconsistencias_KVT wLimpa(nullptr);
    c.Mgr->GetInconsistenciaRegistroDAO(&wLimpa);
    // The condition keeps Items(0) from being read on an empty list, because the streamed text is
    // needed just when the count is not zero.
    EXPECT_EQ(wLimpa.Count(), 0) << (wLimpa.Count() ? wLimpa.Items(0).FMensagem : "");
  }
}

TEST(RegistrosSped, C110ChildSettersOnlyStoreAndInicializaForgetsThem) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* wC110 = CriaRegistro<TOKA_EMP_TMOVENTSAIINFCOMDBMGR>(&wDono, "OKA_EMP_TMOVSAIINFCOM");
  auto* wC111 = CriaRegistro<TOKA_EMP_TMOVPROREF_PADRAOMGR>(&wDono, "OKA_EMP_TMOVSAIPROREF");
  auto* wC112 = CriaRegistro<TOKA_EMP_TMOVDOCAREF_PADRAOMGR>(&wDono, "OKA_EMP_TMOVSAIDOCAREF");
  auto* wC113 = CriaRegistro<TOKA_EMP_TMOVDOCFREF_PADRAOMGR>(&wDono, "OKA_EMP_TMOVSAIDOCFREF");
  auto* wC114 = TOKA_EMP_TMOVSAICUPREFMGR::CreateMGR(&wDono, true);
  auto* wC116 = CriaRegistro<TOKA_EMP_TMOVCUPOMREF_PADRAODBMGR>(&wDono, "OKA_EMP_TMOVSAICUPOMREF");
  wC110->SetDAOProcessoReferenciado(wC111);
  wC110->SetDAODocumentoArrecadacao(wC112);
  wC110->SetDAODocumentoFiscal(wC113);
  wC110->SetDAOCupomFiscal(wC114);
  wC110->SetDAOCupomRef(wC116);
  EXPECT_EQ(wC110->GetDAOProcessoReferenciado(), wC111);
  EXPECT_EQ(wC110->GetDAODocumentoArrecadacao(), wC112);
  EXPECT_EQ(wC110->GetDAODocumentoFiscal(), wC113);
  EXPECT_EQ(wC110->GetDAOCupomFiscal(), wC114);
  EXPECT_EQ(wC110->GetDAOCupomRef(), wC116);
  // Storing is all: no child is attached or taken over.
  EXPECT_TRUE(wC110->GetAggregates().empty());
  // Owner and parent are separate matters. The children keep wDono as owner and get no parent, so
  // storing them in wC110 changes neither their lifetime nor their place in the aggregation.
  for (TDAOFactory* c : std::vector<TDAOFactory*>{wC111, wC112, wC113, wC114, wC116}) {
    EXPECT_EQ(c->Owner(), &wDono);
    EXPECT_EQ(c->GetParent(), nullptr);
  }
  // Drops the stored references. The managers still belong to wDono, so forgetting them here does
  // not free them.
  wC110->Inicializa();
  EXPECT_EQ(wC110->GetDAOProcessoReferenciado(), nullptr);
  EXPECT_EQ(wC110->GetDAOCupomRef(), nullptr);
}

TEST(RegistrosSped, CouponUniquenessQueryAndItsSearch) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* w = TOKA_EMP_TMOVSAICUPREFMGR::CreateMGR(&wDono, false, true, true);
  const TDateTime wData = EncodeDate(2024, 3, 15);
  // Null key and null order become 0, and a null coupon order leaves out the last condition. The
  // quote in the serial is doubled, and the date is written month first. The query goes to the
  // permanent table although the manager is bound to the session one.
  EXPECT_EQ(w->RetornaSQLUnique(Variant(1), Variant(), Variant(), Variant(), Variant(77), "AB'1", wData),
            "select * from OKA_EMP_TMOVSAICUPREF where bdCODEMP = 1 and bdCHAVE = 0 and bdORDEMIC = 0 "
            "and bdNUMDOC = 77 and bdNRSERCAIXA = 'AB''1' and bdDTDOC = '03/15/2024' ");
  // With coupon order 4 given, the query ends by excluding that row, so that an edited coupon is
  // not compared with itself.
  EXPECT_EQ(w->RetornaSQLUnique(Variant(1), Variant(9), Variant(2), Variant(4), Variant(77), "X", wData),
            "select * from OKA_EMP_TMOVSAICUPREF where bdCODEMP = 1 and bdCHAVE = 9 and bdORDEMIC = 2 "
            "and bdNUMDOC = 77 and bdNRSERCAIXA = 'X' and bdDTDOC = '03/15/2024' and bdORDEMCUPREF <> 4");

  wBanco.Conexao().ExecSQL(
      "INSERT INTO OKA_EMP_TMOVSAICUPREF (BDCODEMP, BDCHAVE, BDORDEMIC, BDORDEMCUPREF, BDNUMDOC, BDNRSERCAIXA, BDDTDOC) "
      "VALUES (1, 9, 2, 4, 77, 'ECF1', '2024-03-15')");
  // The order is null, as for a new coupon, so the stored row 4 is not excluded and counts as a
  // repetition.
  EXPECT_TRUE(w->ExisteUnique(Variant(1), Variant(9), Variant(2), Variant(), Variant(77), "ECF1", wData));
  // The row being edited is not its own repetition; another date or serial is not a repetition.
  EXPECT_FALSE(w->ExisteUnique(Variant(1), Variant(9), Variant(2), Variant(4), Variant(77), "ECF1", wData));
  // One day later, with the rest equal, is a different coupon: the date is part of the key.
  EXPECT_FALSE(w->ExisteUnique(Variant(1), Variant(9), Variant(2), Variant(), Variant(77), "ECF1", EncodeDate(2024, 3, 16)));
  // The quotes stay inside the compared text. If the OR became part of the condition, the stored
  // row would match and the answer would be true.
  EXPECT_FALSE(w->ExisteUnique(Variant(1), Variant(9), Variant(2), Variant(), Variant(77), "ECF1' or '1'='1", wData));
}

TEST(RegistrosSped, TransportBillScreenChecksAndSave) {
  teste::TBancoTeste wBanco;
  wBanco.Conexao().ExecSQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER) VALUES (10, 'Remetente')");
  TComponent wDono(nullptr);
  TTelas wTelas({"TfrDadosSintegraCTR"});

  // The screen opens only over an exit that is being edited.
  auto* wPai = TDAOFactory::Create(&wDono, "dmYKEmpresaCadastro", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", 0, tpTable, "");
  auto* wCtr = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, true, true);
  // No parent yet, so there is no exit to look at and nothing opens.
  wCtr->Show(nullptr);
  wPai->AddAggregateDAO(wCtr);
  wPai->Open();
  // The parent is attached and open but not being edited, which still opens nothing. Append then
  // puts it in insert mode, and the next call opens the screen.
  wCtr->Show(nullptr);
  EXPECT_TRUE(wTelas.Pedidos.empty());
  wPai->Append();
  wCtr->Show(nullptr);
  ASSERT_EQ(wTelas.Pedidos.size(), 1u);
  EXPECT_EQ(wTelas.Pedidos[0].FObjetos.front().FComponente, wCtr);
  wPai->Cancel();

  // Saving with an emptied sender keeps the stored sender.
  auto* wBill = TOKA_EMP_TMOVSAICTRMGR::CreateMgr(&wDono, true);
  TEdit wEmp(nullptr), wChave(nullptr), wRem(nullptr), wPedagio(nullptr);
  TComboBox wCif(nullptr);
  wCif.AddItem("CIF", nullptr);
  wCif.AddItem("FOB", nullptr);
  // Links the controls to the row. Confirmar reads them from here on, so they have to be linked
  // before it is called and live as long as it is used.
  wBill->setEditCODEMP(&wEmp);
  wBill->setEditCHAVE(&wChave);
  wBill->SetREMETENTE_MGR(&wRem);
  wBill->SetCIFFOB_MGR(&wCif);
  wBill->SetVLRPEDAGIO_MGR(&wPedagio);
  wEmp.SetText("1");
  // An empty key box is stored as 0 and does not fail.
  wChave.SetText("");
  wRem.SetText("10");
  // The position is stored as it is: FOB was added second, so index 1 gives CIFFOB 1.
  wCif.SetItemIndex(1);
  wPedagio.SetText("12,34");
  // Copies the controls into the row, and Post then stores it. The test changes the controls
  // between rounds and repeats both calls in this order.
  wBill->Confirmar();
  wBill->Post();
  EXPECT_EQ(wBill->GetCHAVE(), 0);
  EXPECT_EQ(wBill->GetREMETENTE().AsInt64(), 10);
  EXPECT_EQ(wBill->GetCIFFOB(), 1);
  EXPECT_EQ(wBill->GetVLRPEDAGIO(), Currency::Parse("12,34"));
  // A typed "0" is treated like an empty box: the sender 10 from the first round stays in the row.
  wRem.SetText("0");
  wBill->Confirmar();
  wBill->Post();
  EXPECT_EQ(wBill->GetREMETENTE().AsInt64(), 10);
  wRem.SetText("");
  wBill->Confirmar();
  wBill->Post();
  EXPECT_EQ(wBill->GetREMETENTE().AsInt64(), 10);

  // Import checks of the sender.
  auto wMensagens = [&](const Variant& prRemetente) {
    wBill->Edit();
    wBill->SetREMETENTE(prRemetente);
    wBill->Post();
    TInconsistencias_KVT wLista(nullptr);
    wBill->GetInconsistenciaRegistroDAO(&wLista);
    return Mensagens(wLista);
  };
  // Three senders, three outcomes: null is not informed, 55 is informed but not registered, and 10
  // is the participant inserted at the start and passes.
  EXPECT_EQ(wMensagens(Variant()), std::vector<std::string>{"Conhecimento de transporte - chave '0': remetente não informado."});
  EXPECT_EQ(wMensagens(Variant(55)),
            std::vector<std::string>{"Conhecimento de transporte - chave '0': remetente não existente na base ou inconsistente!"});
  EXPECT_TRUE(wMensagens(Variant(10)).empty());
}
