// Entry header column classes: every column of the four kinds written and re-read through managers
// made by CreateMgr, and the binding CreateMgr chooses.

#include <gtest/gtest.h>

#include <memory>

#include "entries/headers/uDAOFactoryLancamento_YK.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// FDono is declared after FBanco and so destroyed before it, taking the managers it owns with it
// while the database is still there.
class Lancamentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  // Counts straight in the database, past the managers, to show what was really stored where a
  // getter would hide the difference, such as null read as zero.
  int64_t Conta(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64(); }
};

// Columns of every header.
void EscreveComuns(TLancamentoPadrao& m, int prChave) {
  m.SetCODEMP(1);
  m.SetCHAVE(prChave);
  m.SetCODTER(45);
  m.SetCODTIPO(2);
  m.SetCODSTATUSLAN(3);
  m.SetCONDPGTO(cplPrazo);
  m.SetESPECIE("NFE");
  m.SetSERIE("1");
  m.SetSUBSERIE(Variant("A"));
  m.SetNUMDOCINI(Variant(1234));
  m.SetNUMDOCFIM(Variant(1240));
  m.SetDATAEMISSAO(EncodeDate(2024, 3, 5));
  m.SetDATACANC(EncodeDate(2024, 3, 9));
  m.SetDATAINCOBRAVEL(EncodeDate(2024, 12, 31));
  m.SetISVLRINCOBRAVEL(true);
  m.SetREFLAN(202403);
  // Amounts are parsed from text with a decimal comma, which keeps the cents exact instead of
  // passing through a double.
  m.SetDESCONTONOTA(Currency::Parse("10,01"));
  m.SetCHAVENFE("35240312345678000190550010000012341000012345");
}

// Mirror of EscreveComuns: a column added to one has to be added to the other, or it is written
// without being checked. The reader must already be placed on the row.
void ConfereComuns(TLancamentoPadrao& m, int prChave) {
  EXPECT_EQ(m.GetCODEMP(), 1);
  EXPECT_EQ(m.GetCHAVE(), prChave);
  EXPECT_EQ(m.GetCODTER(), 45);
  EXPECT_EQ(m.GetCODTIPO(), 2);
  EXPECT_EQ(m.GetCODSTATUSLAN(), 3);
  EXPECT_EQ(m.GetCONDPGTO(), cplPrazo);
  EXPECT_EQ(m.GetESPECIE(), "NFE");
  EXPECT_EQ(m.GetSerie(), "1");
  EXPECT_EQ(m.GetSUBSERIE().AsString(), "A");
  EXPECT_EQ(m.GetNUMDOCINI().AsInteger(), 1234);
  EXPECT_EQ(m.GetNUMDOCFIM().AsInteger(), 1240);
  EXPECT_EQ(m.GetDATAEMISSAO(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(m.GetDATACANC(), EncodeDate(2024, 3, 9));
  EXPECT_EQ(m.GetDATAINCOBRAVEL(), EncodeDate(2024, 12, 31));
  EXPECT_TRUE(m.GetISVLRINCOBRAVEL());
  EXPECT_EQ(m.GetREFLAN(), 202403);
  EXPECT_EQ(m.GetDESCONTONOTA(), Currency::Parse("10,01"));
  EXPECT_EQ(m.GetCHAVENFE(), "35240312345678000190550010000012341000012345");
}

// Columns that incoming and exit entries share through their common base. The service kind does
// not have this base here and sets its own model and situation in its test.
void EscreveEntSai(TLancamentoEntSaiMGR& m) {
  m.SetMODELO(55);
  m.setCODSITNF(8);
  m.SetEMITENTE(1);
  m.SetCIFFOB(2);
  m.SetCONSUFINAL(1);
  m.SetOPINTERNA(true);
  m.SetFUNDAP("S");
  m.SetCODEMPREENDIMENTO(77);
}

void ConfereEntSai(TLancamentoEntSaiMGR& m) {
  EXPECT_EQ(m.GetMODELO(), 55);
  EXPECT_EQ(m.GetCODSITNF(), 8);
  EXPECT_EQ(m.GetEMITENTE(), 1);
  EXPECT_EQ(m.GetCIFFOB(), 2);
  EXPECT_EQ(m.GetCONSUFINAL(), 1);
  EXPECT_TRUE(m.GetOPINTERNA());
  EXPECT_EQ(m.GetFUNDAP(), "S");
  EXPECT_EQ(m.GetCODEMPREENDIMENTO(), 77);
}

}  // namespace

TEST_F(Lancamentos, EveryColumnOfAnIncomingEntryRoundTrips) {
  auto* m = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  m->Append();
  EscreveComuns(*m, 10);
  m->SetVALORNOTA(Currency::Parse("1234,56"));
  EscreveEntSai(*m);
  m->SetDATAENTRADAENT(EncodeDate(2024, 3, 6));
  m->Post();

  // A second manager, bound for consultation, reads the row back, so the values come from the
  // database and not from the buffer of the manager that wrote them.
  auto* r = TLancamentoEntradaMGR::CreateMgr(FDono.get(), false);
  // The getters read the current row, so a failed search must end the test here; going on would
  // compare columns of no row.
  ASSERT_TRUE(r->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(10)}));
  ConfereComuns(*r, 10);
  EXPECT_EQ(r->GetVALORNOTA(), Currency::Parse("1234,56"));
  ConfereEntSai(*r);
  EXPECT_EQ(r->GetDATAENTRADAENT(), EncodeDate(2024, 3, 6));
}

TEST_F(Lancamentos, EveryColumnOfAnExitRoundTrips) {
  auto* m = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true);
  m->Append();
  EscreveComuns(*m, 11);
  m->SetVALORNOTA(Currency::Parse("99,99"));
  EscreveEntSai(*m);
  m->SetDATASAIDA(EncodeDate(2024, 3, 7));
  m->SetCODCID(3106200);
  m->SetCODEQUIPSAT(5);
  m->SetCNPJDESTCFE("12345678000190");
  m->SetCHAVETALON(12);
  m->SetTIPOENERGIA(2);
  // The five totals have different amounts, so two columns exchanged in the class would be noticed
  // when the row is read back.
  m->SetVLRTOTPIS(Currency::Parse("1,65"));
  m->SetVLRTOTCOFINS(Currency::Parse("7,60"));
  m->SetVLRTOTPISST(Currency::Parse("0,01"));
  m->SetVLRTOTCOFINSST(Currency::Parse("0,02"));
  m->SetVLRTOTOUT(Currency::Parse("3,33"));
  m->Post();

  auto* r = TLancamentoSaidaMGR::CreateMgr(FDono.get(), false);
  ASSERT_TRUE(r->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(11)}));
  ConfereComuns(*r, 11);
  EXPECT_EQ(r->GetVALORNOTA(), Currency::Parse("99,99"));
  ConfereEntSai(*r);
  EXPECT_EQ(r->GetDATASAIDA(), EncodeDate(2024, 3, 7));
  EXPECT_EQ(r->GetCODCID(), 3106200);
  EXPECT_EQ(r->GetCODEQUIPSAT(), 5);
  EXPECT_EQ(r->GetCNPJDESTCFE(), "12345678000190");
  EXPECT_EQ(r->GetCHAVETALON(), 12);
  EXPECT_EQ(r->GetTIPOENERGIA(), 2);
  EXPECT_EQ(r->GetVLRTOTPIS(), Currency::Parse("1,65"));
  EXPECT_EQ(r->GetVLRTOTCOFINS(), Currency::Parse("7,60"));
  EXPECT_EQ(r->GetVLRTOTPISST(), Currency::Parse("0,01"));
  EXPECT_EQ(r->GetVLRTOTCOFINSST(), Currency::Parse("0,02"));
  EXPECT_EQ(r->GetVLRTOTOUT(), Currency::Parse("3,33"));
}

TEST_F(Lancamentos, EveryColumnOfAServiceEntryRoundTrips) {
  auto* m = TLancamentoServicoMGR::CreateMgr(FDono.get(), true);
  m->Append();
  EscreveComuns(*m, 12);
  // This kind has its own setter and getter for the note value, using a double. 150.25 has an
  // exact binary form, so the comparison does not depend on rounding.
  m->SetVALORNOTA(150.25);
  m->SetMODELO(99);
  m->setCODSITNF(0);
  m->SetCODTPNF(4);
  m->SetCODCID(3550308);
  m->SetCODEMPREENDIMENTO(3);
  m->SetCHAVETALON(8);
  m->SetTIPLAN(1);
  m->SetTIPOLANINCLU(6);
  m->SetDT_EXE_SERV(EncodeDate(2024, 3, 4));
  // Differs from the key written by EscreveComuns in its last digit alone, so that reading one key
  // column in place of the other would fail.
  m->SetCHAVENFE_MOD55("35240312345678000190550010000012341000012346");
  m->Post();

  auto* r = TLancamentoServicoMGR::CreateMgr(FDono.get(), false);
  ASSERT_TRUE(r->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(12)}));
  ConfereComuns(*r, 12);
  EXPECT_DOUBLE_EQ(r->GetVALORNOTA(), 150.25);
  // The qualified name reaches the getter of the base class, which the service class hides. Both
  // must read the same column, here as a Currency.
  EXPECT_EQ(r->TLancamentoPadrao::GetVALORNOTA(), Currency::Parse("150,25"));
  EXPECT_EQ(r->GetMODELO(), 99);
  EXPECT_EQ(r->GetCODSITNF(), 0);
  EXPECT_EQ(r->GetCODTPNF(), 4);
  EXPECT_EQ(r->GetCODCID(), 3550308);
  EXPECT_EQ(r->GetCODEMPREENDIMENTO(), 3);
  EXPECT_EQ(r->GetCHAVETALON(), 8);
  EXPECT_EQ(r->GetTIPLAN(), 1);
  EXPECT_EQ(r->GetTIPOLANINCLU(), 6);
  EXPECT_EQ(r->GetDT_EXE_SERV(), EncodeDate(2024, 3, 4));
  EXPECT_EQ(r->GetCHAVENFE_MOD55(), "35240312345678000190550010000012341000012346");
}

TEST_F(Lancamentos, EveryColumnOfAnOtherDocumentEntryRoundTripsAndItsParticipantTakesNull) {
  auto* m = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true);
  m->Append();
  EscreveComuns(*m, 13);
  m->SetVALORNOTA(Currency::Parse("0,01"));
  m->Post();
  // Opened for writing, unlike the readers of the other kinds, because the same manager edits the
  // row further on.
  auto* r = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true);
  ASSERT_TRUE(r->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(13)}));
  ConfereComuns(*r, 13);
  EXPECT_EQ(r->GetVALORNOTA(), Currency::Parse("0,01"));
  r->Edit();
  // This kind accepts a Variant for the participant, so an empty one stores null. The count that
  // follows looks for the null itself and would not accept a stored zero.
  r->SetCODTER(Variant());
  r->Post();
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVDEMAISDOC_F100 WHERE BDCHAVE = 13 AND BDCODTER IS NULL"), 1);
}

TEST_F(Lancamentos, EntryWithoutParticipantReadsZeroAndNullEmptiesTheAccessKey) {
  auto* m = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  m->Append();
  m->SetCODEMP(1);
  m->SetCHAVE(20);
  m->SetCHAVENFE(std::string("35240312345678000190550010000012341000012345"));
  m->Post();
  // Columns that were not filled in read as the empty value of their type: 0, an empty text or an
  // empty date. The document number is returned as a Variant and so still shows the null.
  EXPECT_EQ(m->GetCODTER(), 0);
  EXPECT_EQ(m->GetSerie(), "");
  EXPECT_EQ(m->GetDATAEMISSAO(), TDateTime());
  EXPECT_TRUE(m->GetNUMDOCINI().IsNull());
  m->Edit();
  // Passing a null Variant clears the key. The getter gives an empty text, which could also be a
  // stored empty string, so the count checks that the column is really null.
  m->SetCHAVENFE(Variant());
  m->Post();
  EXPECT_EQ(m->GetCHAVENFE(), "");
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVENT WHERE BDCHAVE = 20 AND BDCHAVENFE IS NULL AND BDCODTER IS NULL"), 1);
}

TEST_F(Lancamentos, CreateMgrBindsModuleDatasetTableAndPostMode) {
  // The second argument of CreateMgr picks the module for editing or for consultation, and the
  // third picks import mode. They are independent: the exit manager below is bound for
  // consultation and still posts as tpIntegracao.
  struct {
    TDAOFactory* Mgr;
    const char* Modulo;
    const char* DataSet;
    const char* Tabela;
    TTypePost Post;
  } wCasos[] = {
      {TLancamentoEntradaMGR::CreateMgr(FDono.get(), true), "dmYKEmpresaCadastro", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", tpTable},
      {TLancamentoEntradaMGR::CreateMgr(FDono.get(), false), "dmYKEmpresaConsulta", "tbMovimentoEntrada", "OKA_EMP_TMOVENT", tpTable},
      {TLancamentoSaidaMGR::CreateMgr(FDono.get(), false, true), "dmYKEmpresaConsulta", "tbMovimentoSaida", "OKA_EMP_TMOVSAI", tpIntegracao},
      {TLancamentoServicoMGR::CreateMgr(FDono.get(), true, true), "dmYKEmpresaCadastro", "tbMovimentoServico", "OKA_EMP_TMOVSER", tpIntegracao},
      {TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), false), "dmYKEmpresaConsulta", "TBOKA_EMP_TMOVDEMAISDOC_F100", "OKA_EMP_TMOVDEMAISDOC_F100", tpTable},
  };
  for (const auto& c : wCasos) {
    EXPECT_EQ(c.Mgr->GetDataModuleName(), c.Modulo) << c.Mgr->ClassName();
    // The expected answer is derived from the module name: those with Consulta in it are
    // read-only.
    EXPECT_EQ(c.Mgr->IsReadOnlyModule(), std::string(c.Modulo).find("Consulta") != std::string::npos);
    EXPECT_EQ(c.Mgr->GetDataSetName(), c.DataSet);
    EXPECT_EQ(c.Mgr->GetTableName(), c.Tabela);
    EXPECT_EQ(c.Mgr->GetTypePost(), c.Post);
    EXPECT_EQ(c.Mgr->GetOrderField(), "");
    EXPECT_FALSE(c.Mgr->GetHugeFileForTpIntegracao());
  }
  // Shared tables bind the shared modules; an order field gives tpMemory, except in import mode.
  EXPECT_EQ(DataModuleDaTabela("OKA_BASE_TOBSERVACAO", true), "dmYKCadastro");
  EXPECT_EQ(DataModuleDaTabela("OKA_TABELAS_TCFOP", false), "dmYKConsulta");
  // These two names go to the company modules. The prefix TOL_ before OKA_EMP_ makes no
  // difference, and neither does a prefix such as OKA_INT_, which is not one of the shared ones
  // above.
  EXPECT_EQ(DataModuleDaTabela("TOL_OKA_EMP_TMOVENT_SER", false), "dmYKEmpresaConsulta");
  EXPECT_EQ(DataModuleDaTabela("OKA_INT_TQUALQUER", true), "dmYKEmpresaCadastro");
  auto l = LigacaoTabela("OKA_EMP_TMOVENTSN", true, false, false, "BDCHAVESN");
  EXPECT_EQ(l.TypePost, tpMemory);
  EXPECT_EQ(l.OrderField, "BDCHAVESN");
  EXPECT_EQ(l.DataSet, "tbOKA_EMP_TMOVENTSN");
  // The third argument turns import mode on. It outranks the order field, which comes back empty
  // although one was passed.
  l = LigacaoTabela("OKA_EMP_TMOVENTSN", true, true, false, "BDCHAVESN");
  EXPECT_EQ(l.TypePost, tpIntegracao);
  EXPECT_EQ(l.OrderField, "");
  // The ladder: every kind's manager is an entry header manager.
  EXPECT_TRUE(wCasos[0].Mgr->InheritsFrom("TLancamentoEntSaiMGR"));
  EXPECT_TRUE(wCasos[3].Mgr->InheritsFrom("TLancamentoPadraoMGR"));
  EXPECT_TRUE(wCasos[4].Mgr->InheritsFrom("TLancamentoPadrao"));
}

TEST_F(Lancamentos, HugeFileModeWritesOnlyTheSessionTableUntilConfirmed) {
  auto* m = TLancamentoSaidaMGR::CreateMgr(FDono.get(), true, true, true);
  EXPECT_TRUE(m->GetHugeFileForTpIntegracao());
  // In this mode the manager works on the session table, while GetTableNamePhysicist still gives
  // the table where the rows finally belong.
  EXPECT_EQ(m->GetTableName(), "TMP_OKA_EMP_TMOVSAI_TEMP");
  EXPECT_EQ(m->GetTableNamePhysicist(), "OKA_EMP_TMOVSAI");
  EXPECT_EQ(m->GetPacketRecords(), 5000);
  // The session number has to be set before the rows are made, since each row is stamped with it
  // and the count below finds them by it.
  m->SetSessaoImp(m->GetSessaoHugeFile());
  for (int k = 1; k <= 3; ++k) {
    m->Append();
    m->SetCODEMP(1);
    m->SetCHAVE(k);
    m->SetESPECIE("NFE");
    m->SetSESSAO(m->GetSessaoImp());
    m->Post();
  }
  // Ends the load before the tables are counted: three rows under the session and none yet in the
  // final table.
  m->CommitRetanning();
  const std::string wSessao = std::to_string(m->GetSessaoImp());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI"), 0);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = " + wSessao), 3);
  // Confirming moves the rows: the final table gains all three and the session table is left
  // empty.
  EXPECT_TRUE(m->GravaTemporarioNaBase());
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM OKA_EMP_TMOVSAI WHERE BDESPECIE = 'NFE'"), 3);
  EXPECT_EQ(Conta("SELECT COUNT(*) FROM TMP_OKA_EMP_TMOVSAI_TEMP"), 0);
}

TEST_F(Lancamentos, ManagerAsksItsTableKeysFromTheServer) {
  auto* m = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  // Asking for three keys reserves 1 to 3 and returns the last of them. The next request gets 4,
  // although no row was posted in between, so a reserved key is not handed out twice.
  int k = m->GetChaveServidor(1, 0, 3);
  EXPECT_EQ(k, 3);
  EXPECT_EQ(m->GetChaveServidor(1, 0, 1), 4);
}

TEST_F(Lancamentos, ChildRowBaseDropsWhatItWasHanded) {
  auto wEdit = std::make_unique<TEdit>(nullptr);
  auto* wCab = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
  // Created without an owner, so the test has to delete it itself.
  auto* f = TDAOFactory::CriaDAO<TDAOFactoryLancamento_YKMGR>(nullptr, "dmYKEmpresaCadastro", "tbOKA_EMP_TMOVENTSTATUS",
                                                              "OKA_EMP_TMOVENTSTATUS", 0, tpTable, "");
  f->setEditCODEMP(wEdit.get());
  f->setEditCHAVE(wEdit.get());
  f->SetDaoLancamentoPadrao(wCab);
  EXPECT_EQ(f->getEditCODEMP(), wEdit.get());
  // Inicializa forgets the edits and the header manager without destroying them; they were lent by
  // the caller.
  f->Inicializa();
  EXPECT_EQ(f->getEditCODEMP(), nullptr);
  EXPECT_EQ(f->getEditCHAVE(), nullptr);
  EXPECT_EQ(f->GetDaoLancamentoPadrao(), nullptr);
  // The references are handed over again so that the destructor, too, meets them set. It must
  // leave them alone: wEdit is freed by its unique_ptr and wCab by FDono, and a deletion here
  // would free them twice.
  f->setEditCODEMP(wEdit.get());
  f->SetDaoLancamentoPadrao(wCab);
  delete f;
  // The handed edit and header manager are still alive.
  EXPECT_EQ(wEdit->Owner(), nullptr);
  EXPECT_EQ(wCab->GetTableName(), "OKA_EMP_TMOVENT");
}
