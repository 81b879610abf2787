// Payments of other-document entries to self-employed workers: which participants qualify, the
// payroll service and link written with a save, kept, moved or removed by later saves, and staged
// with an import.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoServicoTercDB.h"
#include "entries/headers/uOKA_EMP_TMOVDEMAISDOC_F100.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class FolhaDemaisDocumentos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TOKA_EMP_TMOVDEMAISDOC_F100MGR* FMgr = nullptr;
  TEdit_Codigo_Search_KVT* FEditTer = nullptr;

  void Exec(const std::string& prSQL) { FBanco.Conexao().ExecSQL(prSQL); }
  int64_t Valor(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsInt64Def(); }
  std::string Texto(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsStringDef(); }
  std::string Dinheiro(const std::string& prSQL) { return FBanco.Conexao().ValorSQL(prSQL).AsCurrency().ToFixed(2); }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP) values (1, 'Empresa')");
    // 45 an MEI, 46 a company of enrolment 1, 47 a person, 48 without document.
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDENQSIMPLESFEDTER, BDCODCID) values "
         "(45, 'MEI', '12.345.678/0001-95', 3, 4205407)");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDENQSIMPLESFEDTER) values "
         "(46, 'Empresa', '12.345.678/0002-76', 1)");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDENQSIMPLESFEDTER) values "
         "(47, 'Pessoa', '123.456.789-09', 1)");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER) values (48, 'Sem documento')");
    Exec("insert into OKA_BASE_TCADTIPODEMDOC (BDCODTIPODOC, BDDESCRICAO, BDAUTONOMO) values (5, 'RPA', 'TRUE')");
    FMgr = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true);
    FMgr->Open();
    FEditTer = new TEdit_Codigo_Search_KVT(FDono.get());
    FMgr->SetEditTer(FEditTer);
    FMgr->SetAUTONOMO(true);
  }
  void Lancamento(int prTer, int prOper = 1, const char* prValor = "1234.50", const char* prNumero = "0") {
    FMgr->Append();
    FMgr->SetCODEMP(1);
    FMgr->SetCHAVE(10);
    FMgr->SetCODTER(Variant(prTer));
    FMgr->SetIND_OPER(prOper);
    FMgr->SetCONDPGTO(0);
    FMgr->SetCODTIPODOC(5);
    FMgr->SetNUMDOC(prNumero);
    FMgr->SetDT_OPER(EncodeDate(2024, 3, 10));
    FMgr->SetVL_OPER(Currency::Parse(prValor));
    FEditTer->SetValor(prTer);
  }
  // "participant|service key" of the entry's links.
  std::vector<std::string> Vinculos() {
    std::vector<std::string> w;
    for (const auto& r : FBanco.Conexao().ConsultaSQL(
             "select BDCODTERRH, BDCHAVERH from TOL_OKA_EMP_TF100AUTOFOLHA where BDCODEMP = 1 and BDCHAVEYK = 10 "
             "order by 1"))
      w.push_back(r[0].AsString() + "|" + r[1].AsString());
    return w;
  }
};

}  // namespace

TEST_F(FolhaDemaisDocumentos, AnMeiByItsPunctuatedCnpjOrAnyPersonQualifiesAnotherCompanyNot) {
  struct TCaso { int Ter; bool Esperado; };
  for (const TCaso c : {TCaso{45, true}, TCaso{46, false}, TCaso{47, true}, TCaso{48, false}, TCaso{99, false}}) {
    SCOPED_TRACE(c.Ter);
    FEditTer->SetValor(c.Ter);
    EXPECT_EQ(FMgr->fTercCNPJMEI(false), c.Esperado);
  }
  FMgr->SetEditTer(nullptr);
  EXPECT_FALSE(FMgr->fTercCNPJMEI(false));
}

TEST_F(FolhaDemaisDocumentos, ASaveWritesTheServiceAndItsLinkWithTheStatedValues) {
  Lancamento(45);
  FMgr->LancAutoFolha();
  const auto& q = FMgr->GetContabilizacao()->GetInsert_Adicional();
  ASSERT_EQ(q.size(), 3u);
  EXPECT_EQ(q[0], "DELETE FROM TOL_OKA_EMP_TF100AUTOFOLHA WHERE BDCODEMP = 1 AND BDCHAVEYK = 10");
  // Number 0 is NULL, the payment date is the operation date, two decimals with a full stop.
  EXPECT_NE(q[1].find("VALUES( 45,NULL,'03-10-2024','08:00:00','03-10-2024',1234.50,4205407,1,"), std::string::npos)
      << q[1];
  EXPECT_NE(q[1].find(",100) MATCHING (BDCODTER, BDCODEMP, BDCODSERV);"), std::string::npos) << q[1];
  FMgr->GetContabilizacao()->LimpaInsert_Adicional();
  FMgr->Post();
  ASSERT_EQ(Vinculos().size(), 1u);
  EXPECT_EQ(Texto("select BDNRDOC from HDW_BASE_TSERVTERC"), "");
  EXPECT_EQ(Dinheiro("select BDVALORSERV from HDW_BASE_TSERVTERC"), "1234,50");
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC where BDDATAPAGSERV = '2024-03-10' and BDHORASERV = "
                  "'08:00:00' and BDCODTIPO = 100 and BDCODCID = 4205407 and BDCODTER = 45"),
            1);
}

TEST_F(FolhaDemaisDocumentos, ASecondSaveKeepsTheServiceKeyAndAChangedParticipantMovesIt) {
  Lancamento(45, 1, "1000.00", "77");
  FMgr->SetDATAPGTO(EncodeDate(2024, 3, 20));
  FMgr->Post();
  const std::vector<std::string> wPrimeiro = Vinculos();
  ASSERT_EQ(wPrimeiro.size(), 1u);
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC where BDDATAPAGSERV = '2024-03-20' and BDNRDOC = '77'"), 1);

  // Same participant: no DELETE, same key, the service updated in place.
  FMgr->Edit();
  FMgr->SetVL_OPER(Currency::Parse("1100.00"));
  FMgr->LancAutoFolha();
  for (const std::string& s : FMgr->GetContabilizacao()->GetInsert_Adicional())
    EXPECT_EQ(s.find("DELETE"), std::string::npos) << s;
  FMgr->GetContabilizacao()->LimpaInsert_Adicional();
  FMgr->Post();
  EXPECT_EQ(Vinculos(), wPrimeiro);
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC"), 1);
  EXPECT_EQ(Dinheiro("select BDVALORSERV from HDW_BASE_TSERVTERC"), "1100,00");

  // Another participant: the old link goes, a new service key; the old service stays.
  FMgr->Edit();
  FMgr->SetCODTER(Variant(47));
  FEditTer->SetValor(47);
  FMgr->Post();
  const std::vector<std::string> wSegundo = Vinculos();
  ASSERT_EQ(wSegundo.size(), 1u);
  EXPECT_EQ(wSegundo[0].substr(0, 3), "47|");
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC"), 2);
}

TEST_F(FolhaDemaisDocumentos, RevenueTouchesNothingAndATypeNoLongerAutonomousRemovesOnlyTheLink) {
  Lancamento(45, 2);
  FMgr->Post();
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC"), 0);
  EXPECT_TRUE(Vinculos().empty());
  FMgr->Edit();
  FMgr->SetIND_OPER(1);
  FMgr->Post();
  ASSERT_EQ(Vinculos().size(), 1u);
  // A revenue again: the link stays (the payroll side is left alone).
  FMgr->Edit();
  FMgr->SetIND_OPER(2);
  FMgr->Post();
  EXPECT_EQ(Vinculos().size(), 1u);
  FMgr->Edit();
  FMgr->SetIND_OPER(1);
  FMgr->SetAUTONOMO(false);
  FMgr->Post();
  EXPECT_TRUE(Vinculos().empty());
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC"), 1);
}

TEST_F(FolhaDemaisDocumentos, ATypeAccountedByThePayrollGetsNoPostingsForAnMeiOnly) {
  Exec("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (1, 202401, 8)");
  Exec("insert into TCONF_CONTAS_ONLINE (BDCHAVE, BDCODPLANOONLINE, BDFORMULA, BDCONTADEBPROV, BDCONTACREDPROV) "
       "values (1, 8, 'DEMDOCVOPAQUIOPE(5)', 101, 201)");
  FMgr->SetCONTABAUTOFOLHA(true);
  Lancamento(45);
  FMgr->Post();
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 0);
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC"), 1);
  FMgr->Edit();
  FMgr->SetCODTER(Variant(46));
  FEditTer->SetValor(46);
  FMgr->Post();
  EXPECT_EQ(Valor("select count(*) from QNAB_EMPRESAS_TLAN"), 1);
}

TEST_F(FolhaDemaisDocumentos, AnImportStagesServiceAndLinkOnlyForACleanAutonomousAcquisition) {
  auto* I = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true);
  I->CommandText("select first 0 m.*, cast(null as varchar(1)) as BDINCON, cast(null as varchar(5)) as BDAUTONOMO, "
                 "cast(null as integer) as BDCHAVESEQ, cast(null as varchar(20)) as BDCNPJ "
                 "from OKA_EMP_TMOVDEMAISDOC_F100 m");
  TInconsistencias_KVT wLista(nullptr);
  I->GetInicioProcessoInconsistencia(&wLista);
  struct TCaso { int Chave; int Ter; int CstPis; const char* Autonomo; int Oper; };
  // 21 staged; 22 fails the PIS CST rule; 23 not autonomous; 24 a company of enrolment 1.
  for (const TCaso c : {TCaso{21, 45, 50, "TRUE", 1}, TCaso{22, 45, 0, "TRUE", 1}, TCaso{23, 47, 50, "FALSE", 1},
                        TCaso{24, 46, 50, "TRUE", 1}}) {
    I->Append();
    I->SetCODEMP(1);
    I->SetCHAVE(c.Chave);
    I->SetCODTER(Variant(c.Ter));
    I->SetIND_OPER(c.Oper);
    I->SetCONDPGTO(0);
    I->SetCODTIPODOC(5);
    I->SetCODCSTPIS(c.CstPis);
    I->SetCODCSTCOF(50);
    I->SetIND_ORIG_CRED(1);
    I->SetNAT_BC_CRED(3);
    I->SetNUMDOC("0");
    I->SetDT_OPER(EncodeDate(2024, 3, 10));
    I->SetVL_OPER(Currency::Parse("500.00"));
    I->FN("BDAUTONOMO").SetAsString(c.Autonomo);
    I->Post();
    EXPECT_EQ(I->LancaRPA(), c.Chave == 21 || c.Chave == 22) << c.Chave;
    I->GetInconsistenciaRegistroDAO(&wLista);
  }
  folha::TLancamentoServico* S = I->GetLancamentoServicoTerc();
  TTOL_OKA_EMP_TF100AUTOFOLHAMGR* L = I->GetTOL_OKA_EMP_TF100AUTOFOLHA();
  ASSERT_TRUE(S && L);
  ASSERT_EQ(S->RecordCount(), 1);
  S->First();
  EXPECT_EQ(S->GetCODTER(), 45);
  EXPECT_EQ(S->GetNRDOC(), "0");
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy", S->GetDATAPAGSERV()), "10/03/2024");
  EXPECT_EQ(FormatDateTime("hh:nn:ss", S->GetHORASERV()), "08:00:00");
  EXPECT_DOUBLE_EQ(S->GetVALORSERV(), 500.0);
  EXPECT_EQ(S->GetCODCID(), 4205407);
  EXPECT_EQ(S->GetCODTIPO(), 100);
  EXPECT_TRUE(S->GetTratouOnline());
  ASSERT_EQ(L->RecordCount(), 1);
  L->First();
  EXPECT_EQ(L->GetCHAVEYK(), 21);
  EXPECT_EQ(L->GetCODTERRH(), 45);
  EXPECT_EQ(L->GetCHAVERH(), S->GetCODSERV());
  ASSERT_TRUE(I->SearchKey("BDCODEMP;BDCHAVE", {Variant(1), Variant(21)}));
  EXPECT_EQ(I->FN("BDCHAVESEQ").AsInteger(), 21);
  // Nothing reached the database.
  EXPECT_EQ(Valor("select count(*) from HDW_BASE_TSERVTERC"), 0);
}

TEST_F(FolhaDemaisDocumentos, AnImportedRowWithoutParticipantCodeIsFoundByTheFileCnpj) {
  auto* I = TOKA_EMP_TMOVDEMAISDOC_F100MGR::CreateMgr(FDono.get(), true, true);
  I->CommandText("select first 0 m.*, cast(null as varchar(5)) as BDAUTONOMO, cast(null as varchar(20)) as BDCNPJ "
                 "from OKA_EMP_TMOVDEMAISDOC_F100 m");
  I->Append();
  I->SetCODEMP(1);
  I->SetCHAVE(30);
  I->SetIND_OPER(1);
  I->FN("BDAUTONOMO").SetAsString("TRUE");
  for (const auto& [wCNPJ, wEsperado] : {std::pair<const char*, bool>{" 12345678000195 ", true},
                                         {"12.345.678/0002-76", false}, {"12345678909", true}, {"", false}}) {
    I->FN("BDCNPJ").SetAsString(wCNPJ);
    EXPECT_EQ(I->LancaRPA(), wEsperado) << wCNPJ;
  }
  I->Cancel();
}
