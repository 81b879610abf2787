// The entry data that feed the EFD-Reinf: income statements by paying source written through their
// import writer (only the values staged, -1 meaning not given, every call a new row) and read back
// with the nature and its Reinf event, sports-association transfers read with their processes, the
// keys of both tables issued as the first of each block, and the commercialization indicators.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "export/federal/uOKA_BASE_TTABINDCOMPJDBMGR.h"
#include "export/federal/uOKA_EMP_TMOVASSDESP2030_40DBMGR.h"
#include "export/federal/uOKA_EMP_TMOVDECRENDDIRFDBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace DadosReinfEntradasTest_ {

class DadosReinfEntradas : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (70, 'Loja Ômega', '11.222.333/0001-81')");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP) values (80, 'Outra', '11.444.777/0001-61')");
    Exec("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODPAIS) values (90, 'Administradora de Cartões S.A.', "
         "'33.000.167/0001-01', 1058)");
  }
};

TEST_F(DadosReinfEntradas, EscritorDeRendimentosGravaSoOsValoresInformados) {
  auto* d = TOKA_EMP_TMOVDECRENDDIRFMGR::CreateMgr(FDono.get(), true);
  d->CommandText("select * from OKA_EMP_TMOVDECRENDDIRF where 1 = 0", eaOpen);
  const int k = TOKA_EMP_TMOVDECRENDDIRFMGR::GetChaveServidor(70, 0, 2);
  EXPECT_EQ(TOKA_EMP_TMOVDECRENDDIRFMGR::GetChaveServidor(70, 0, 1), k + 2);  // first key of each block
  TImportacaoLancamentoCartaoCreditoDirf w;
  w.setDaoLan(d);
  w.InicializaVariaveis();
  w.setCodEmpLay(70);
  w.setChaveLay(k);
  w.setAnoLay(2024);
  w.setCodTerLay(90);
  w.setRendLay(3, Currency::Parse("12.345,67"));
  w.setImpLay(5, Currency::Parse("-0,50"));   // greater than -1: written
  w.setImpLay(6, Currency::Parse("-1,00"));   // not given
  w.SetRegistro();
  // Without InicializaVariaveis the staged values stay: a second row with them.
  w.setChaveLay(k + 1);
  w.SetRegistro();
  d->CommandText("select * from OKA_EMP_TMOVDECRENDDIRF order by BDCHAVE", eaOpen);
  ASSERT_EQ(d->RecordCount(), 2);
  for (d->First(); !d->Eof(); d->Next()) {
    EXPECT_EQ(d->FN("BDANO").AsInteger(), 2024);
    EXPECT_TRUE(d->FN("BDCODREC").IsNull());
    for (int m = 1; m <= 12; ++m) {
      EXPECT_EQ(d->FN("BDREND" + std::string(m < 10 ? "0" : "") + std::to_string(m)).IsNull(), m != 3) << m;
      EXPECT_EQ(d->FN("BDIMP" + std::string(m < 10 ? "0" : "") + std::to_string(m)).IsNull(), m != 5) << m;
    }
    EXPECT_EQ(d->GetREND(3), Currency::Parse("12345,67"));
    EXPECT_EQ(d->GetIMP(5), Currency::Parse("-0,5"));
  }
}

TEST_F(DadosReinfEntradas, ConsultaDeRendimentosTrazNaturezaEEvento) {
  Exec("update or insert into OKA_REINF_TIPO_EVT (BDCODTIPO, BDTITULO) values (18, 'R-4020 - Pagamentos a pessoa "
       "jurídica') matching (BDCODTIPO)");
  Exec("update or insert into OKA_BASE_TNATREND (BDCODNATREND, BDCODNATRENDDESC, BDCODTIPO) values (17001, "
       "'Rendimentos de cartão', 18) matching (BDCODNATREND)");
  Exec("insert into OKA_EMP_TMOVDECRENDDIRF (BDCODEMP, BDCHAVE, BDCODTER, BDANO, BDNATREND) values (70, 1, 90, 2024, "
       "17001)");
  Exec("insert into OKA_EMP_TMOVDECRENDDIRF (BDCODEMP, BDCHAVE, BDCODTER, BDANO) values (70, 2, 90, 2024)");
  Exec("insert into OKA_EMP_TMOVDECRENDDIRF (BDCODEMP, BDCHAVE, BDCODTER, BDANO) values (70, 3, 90, 2023)");
  Exec("insert into OKA_EMP_TMOVDECRENDDIRF (BDCODEMP, BDCHAVE, BDCODTER, BDANO) values (80, 1, 90, 2024)");
  auto* d = TOKA_EMP_TMOVDECRENDDIRFMGR::CreateMgr(FDono.get(), false);
  TTextoSQL wOnde("A.BDCODEMP = ");
  wOnde << 70 << " and A.BDANO = " << 2024 << " order by A.BDCHAVE";
  d->GetConsulta(wOnde);
  ASSERT_EQ(d->RecordCount(), 2);
  d->First();
  EXPECT_EQ(d->FN("BDCODNATRENDDESC").AsString(), "Rendimentos de cartão");
  EXPECT_EQ(d->FN("BDTITULO").AsString(), "R-4020 - Pagamentos a pessoa jurídica");
  d->Next();
  EXPECT_TRUE(d->FN("BDCODNATRENDDESC").IsNull());
  EXPECT_TRUE(d->FN("BDTITULO").IsNull());
  EXPECT_THROW(d->GetConsulta(TTextoSQL()), Exception);
  d->GetConsulta();
  EXPECT_EQ(d->RecordCount(), 4);
}

TEST_F(DadosReinfEntradas, RepassesComESemProcesso) {
  Exec("insert into TPROCESSO_JUDADM_TIPOPROC (BDTIPOPROCESSO, BDDESCPROCESSO) values (1, 'Judicial')");
  Exec("insert into TPROCESSO_JUDADM_INDSUSP (BDCODINDPROCESSO, BDDESCINDPROCESSO) values (1, 'Liminar em mandado de "
       "segurança')");
  Exec("insert into TPROCESSO_JUDADM (BDCODEMP, BDCODPROCESSO, BDTIPOPROCESSO, BDNROPROCESSO) values (70, 5, 1, "
       "'50012345620234047200')");
  Exec("insert into TPROCESSO_JUDADM_ITEM (BDCODEMP, BDCODPROCESSO, BDCODITEMPROC, BDCODINDPROCESSO, BDDTPROCESSO) values "
       "(70, 5, 1, 1, '2023-02-01')");
  auto* m = TOKA_EMP_TMOVASSDESP2030_40MGR::CreateMgr(FDono.get(), true);
  m->CommandText("select * from OKA_EMP_TMOVASSDESP2030_40 where 1 = 0", eaOpen);
  const int k = TOKA_EMP_TMOVASSDESP2030_40MGR::GetChaveServidor(70, 0, 1);
  struct TRepasse {
    int Emp, Chave, Processo;
  } cRepasses[] = {{70, k, 5}, {70, k + 1, 0}, {80, 1, 0}};
  for (const TRepasse& r : cRepasses) {
    m->Append();
    m->SetCODEMP(r.Emp);
    m->SetCHAVE(r.Chave);
    m->SetTIPOLAN(1);
    m->SetCODTER(90);
    m->SetREFERENCIA(202305);
    m->SetTIPOREPASSE(0);
    m->SetVLRBRUTO(Currency::Parse("10.000,00"));
    if (r.Processo) {
      m->SetCODPROCESSO(r.Processo);
      m->SetCODITEMPROC(1);
      m->SetVLRNRET(Currency::Parse("500,00"));
    }
    m->Post();
  }
  auto* c = TOKA_EMP_TMOVASSDESP2030_40MGR::CreateMgr(FDono.get(), false);
  c->GetConsulta(0);
  EXPECT_EQ(c->RecordCount(), 3);
  c->GetConsulta(70);
  ASSERT_EQ(c->RecordCount(), 2);
  for (c->First(); !c->Eof(); c->Next()) {
    const bool wComProcesso = c->GetCHAVE() == k;
    EXPECT_EQ(c->FN("bdnometer").AsString(), "Administradora de Cartões S.A.");
    EXPECT_EQ(c->FN("bdNROPROCESSO").IsNull(), !wComProcesso);
    EXPECT_EQ(c->FN("BDDESCPROCESSO").IsNull(), !wComProcesso);
    EXPECT_EQ(c->FN("bdDTPROCESSO").IsNull(), !wComProcesso);
    EXPECT_EQ(c->FN("BDDESCINDPROCESSO").IsNull(), !wComProcesso);
    if (wComProcesso) EXPECT_EQ(c->FN("BDDESCINDPROCESSO").AsString(), "Liminar em mandado de segurança");
  }
}

TEST_F(DadosReinfEntradas, IndicadoresDeComercializacao) {
  auto* m = TOKA_BASE_TTABINDCOMPJMGR::CreateMgr(FDono.get(), true);
  m->CommandText("select * from OKA_BASE_TTABINDCOMPJ where 1 = 0", eaOpen);
  m->Append();
  m->SetORDEMINDCOM(901);
  m->SetCODINDCOM("1");
  m->SetDESCRICAOINDCOM("Comercialização da produção por prod. rural PJ/agroindústria");
  m->Post();
  auto* c = TOKA_BASE_TTABINDCOMPJMGR::CreateMgr(FDono.get(), false);
  c->CommandText("select * from OKA_BASE_TTABINDCOMPJ where BDORDEMINDCOM = 901", eaOpen);
  ASSERT_EQ(c->RecordCount(), 1);
  EXPECT_EQ(c->GetDESCRICAOINDCOM(), "Comercialização da produção por prod. rural PJ/agroindústria");
}

}  // namespace DadosReinfEntradasTest_
}  // namespace escrita
