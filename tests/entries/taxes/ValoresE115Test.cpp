// E115 declaratory values on copies of the template database: the actions of a line (state, plan,
// the nature's "000" fallback), generation while importing and on save, the Redução Z rule, the
// SPED writer, the server check and the copy of the staged rows under final keys.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace valorese115_test {

// Stands for the manager of Redução Z lines, owner of the Redução Z link manager.
class TLinhasRedZ_E115Teste : public TComponent {
public:
  using TComponent::TComponent;
  bool InheritsFrom(std::string_view prNome) const override {
    return SameText(prNome, "TOKA_EMP_TREDZVARCFOPMGR") || TComponent::InheritsFrom(prNome);
  }
};

class ValoresE115 : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit FEmpresa{nullptr};
  TOKA_BASE_TACOESIMPE115MGR* FAcoes = nullptr;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  int64_t Inteiro(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsInt64Def(); }
  std::string Texto(const std::string& s) { return FBanco.Conexao().ValorSQL(s).AsString(); }

  void SetUp() override {
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODPLAE115) values (901, 'RS', 23, 0)");
    Exec("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODUF, BDCODPLAE115) values (902, 'SP', 26, 0)");
    Exec("insert into OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) values (5, 'Padrão', 'TRUE', 0)");
    Exec("insert into OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO) values (6, 'Parado', 'FALSE', 1)");
    Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) values "
         "(1001, 1, 'RS000001', 'IPI')");
    Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) values "
         "(1002, 5, 'RS000002', 'Contábil')");
    Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODCAMPOGIARS, BDCODINFAD52, BDDESCRICAO) values "
         "(2437, 5, 'RS002437', 'Sempre')");
    auto wAcao = [&](int p, int k, int c, int nat, const std::string& inf) {
      Exec("insert into OKA_BASE_TACOESIMPE115 (BDCODPLAE115, BDCHAVE, BDORDEM52, BDCODUF, BDCODNAT, BDINFCOMP) "
           "values (" + std::to_string(p) + ", " + std::to_string(k) + ", " + std::to_string(c) + ", 23, " +
           std::to_string(nat) + ", '" + inf + "')");
    };
    wAcao(5, 1, 1002, 5102000, "geral");
    wAcao(5, 2, 1002, 6101001, "primeira");
    wAcao(5, 3, 1001, 6101001, "segunda");
    wAcao(5, 4, 1001, 5405000, "ipi");
    wAcao(6, 1, 1002, 5949000, "parado");
    wAcao(6, 2, 2437, 5949000, "sempre");
    FEmpresa.SetText("901");
  }

  // One line: company 901, entry 10, item 1, of the nature, values as given.
  TDAOFactory* Linha(int prNat, const std::string& prCampos = "") {
    auto* w = TSQLMGR::CreateMgr(FDono.get());
    w->CommandText("select cast(901 as integer) BDCODEMP, cast(10 as integer) BDCHAVE, cast(1 as integer) BDORDEM, "
                   "cast(1 as integer) BDORDEMVARCFOP, cast(" + std::to_string(prNat) +
                   " as integer) BDCODNAT, cast(100.25 as double precision) BDVLRCONTAB, "
                   "cast(15.5 as double precision) BDVLRIPI, cast('2024-03-15' as date) BDDATAEMISSAO, "
                   "cast('4567' as varchar(20)) BDNUMDOCINI" + prCampos + " from RDB$DATABASE");
    return w;
  }

  // The caller's loop: every action of the line's state and nature, from the one found.
  int GeraImportacao(TTOL_OKA_EMP_TMOVPADRAOE115* prLink, TDAOFactory* prLinha, TOKA_EMP_TAJUICMSE115MGR* prE115) {
    if (!prLink->ExisteAcaoE115(prLinha, FAcoes, &FEmpresa)) return 0;
    const int wUF = FAcoes->GetCODUF(), wNat = FAcoes->GetCODNAT();
    int n = 0;
    for (; !FAcoes->Eof() && FAcoes->GetCODUF() == wUF && FAcoes->GetCODNAT() == wNat; FAcoes->Next(), ++n)
      prLink->ExecutaInsertsImportacaoE115(prLinha, prE115, FAcoes);
    return n;
  }
};

TEST_F(ValoresE115, AcoesDaLinhaPorEstadoENatureza) {
  auto* L = TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(FDono.get(), true, true);
  EXPECT_TRUE(L->ExisteAcaoE115(Linha(5102001), FAcoes, &FEmpresa));  // through 5102000
  EXPECT_EQ(FAcoes->GetCODNAT(), 5102000);
  EXPECT_TRUE(L->ExisteAcaoE115(Linha(5405000), FAcoes, &FEmpresa));
  EXPECT_EQ(FAcoes->GetCHAVE(), 4);
  EXPECT_FALSE(L->ExisteAcaoE115(Linha(5949000), FAcoes, &FEmpresa));  // another plan's nature
  FEmpresa.SetText("902");
  EXPECT_FALSE(L->ExisteAcaoE115(Linha(5102001), FAcoes, &FEmpresa));  // outside RS
}

TEST_F(ValoresE115, PlanoZeroEOPadraoEPlanoParadoSoOsCodigosFixos) {
  auto* A = TOKA_BASE_TACOESIMPE115MGR::CreateMgr(FDono.get(), false);
  A->GetSQLAcoesExistentes(0);
  EXPECT_EQ(A->RecordCount(), 4);
  A->GetSQLAcoesExistentes(6);
  ASSERT_EQ(A->RecordCount(), 1);
  EXPECT_EQ(A->GetCHAVE(), 2);
}

TEST_F(ValoresE115, ImportacaoGeraUmaLinhaPorAcaoComVinculo) {
  auto* E = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), true, true);
  auto* L = TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(GeraImportacao(L, Linha(6101001), E), 2);
  ASSERT_EQ(E->RecordCount(), 2);
  ASSERT_EQ(L->RecordCount(), 2);
  E->First();
  L->First();
  EXPECT_EQ(E->GetCODTIPO(), 100);
  EXPECT_EQ(E->GetREFERENCIA(), 202403);
  EXPECT_DOUBLE_EQ(E->GetVLRINFADI(), 100.25);
  EXPECT_EQ(E->GetDESCINFADI(), "6101, documento 4567 primeira");
  EXPECT_TRUE(E->GetTratouOnline());
  EXPECT_TRUE(L->GetTratouOnline());
  EXPECT_EQ(L->GetORDEME115(), E->GetORDEME115());
  EXPECT_EQ(L->GetORDEM(), 1);
  E->Next();
  EXPECT_DOUBLE_EQ(E->GetVLRINFADI(), 15.5);  // the IPI action
  EXPECT_NE(E->GetORDEME115(), L->GetORDEME115());
}

TEST_F(ValoresE115, DescricaoNuncaPassaDe255Caracteres) {
  Exec("update OKA_BASE_TACOESIMPE115 set BDINFCOMP = '" + std::string(600, 'x') + "' where BDCHAVE = 1 and "
       "BDCODPLAE115 = 5");
  auto* E = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), true, true);
  auto* L = TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(FDono.get(), true, true);
  ASSERT_EQ(GeraImportacao(L, Linha(5102001), E), 1);
  EXPECT_EQ(E->GetDESCINFADI().size(), 255u);
}

TEST_F(ValoresE115, ReducaoZComAcaoDeIPINaoGeraEItemGeraOIPI) {
  TLinhasRedZ_E115Teste wLinhasRedZ(nullptr);
  auto* E = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), true, true);
  auto* R = TTOL_OKA_EMP_TREDZE115MGR::CreateMgr(&wLinhasRedZ, true, true);
  EXPECT_EQ(GeraImportacao(R, Linha(5405000), E), 1);
  EXPECT_EQ(E->RecordCount(), 0);
  EXPECT_EQ(R->RecordCount(), 0);
  auto* L = TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(FDono.get(), true, true);
  EXPECT_EQ(GeraImportacao(L, Linha(5405000), E), 1);
  ASSERT_EQ(E->RecordCount(), 1);
  EXPECT_DOUBLE_EQ(E->GetVLRINFADI(), 15.5);
  // An imported line with the excluded IPI column takes it.
  auto* E2 = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), true, true);
  EXPECT_EQ(GeraImportacao(L, Linha(5405000, ", cast(3 as double precision) BDIMPEXCLIPI"), E2), 1);
  EXPECT_DOUBLE_EQ(E2->GetVLRINFADI(), 3.0);
}

TEST_F(ValoresE115, GravacaoAcrescentaExatamenteDuasInstrucoes) {
  Exec("update OKA_BASE_TACOESIMPE115 set BDINFCOMP = 'd''Ávila' where BDCHAVE = 1 and BDCODPLAE115 = 5");
  auto* L = TTOL_OKA_EMP_TMOVSAIE115MGR::CreateMgr(FDono.get(), true);
  auto* wLinha = Linha(5102001);
  TContabilizacaoMGR* C = L->Criar_Contabilizacao(100);
  ASSERT_TRUE(L->ExisteAcaoE115(wLinha, FAcoes, &FEmpresa));
  L->ExecutaInsertsLancamentosE115(wLinha, FAcoes, "99'1", 202405, C);
  ASSERT_EQ(C->GetInsert_Adicional().size(), 2u);
  for (const auto& s : C->GetInsert_Adicional()) Exec(s);
  EXPECT_EQ(Texto("select BDDESCINFADI from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901"),
            "5102, documento 99'1 d'Ávila");
  EXPECT_EQ(Inteiro("select BDREFERENCIA from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901"), 202405);
  EXPECT_EQ(Inteiro("select BDORDEM52 from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901"), 1002);
  EXPECT_EQ(Inteiro("select count(*) from TOL_OKA_EMP_TMOVSAIE115 l join OKA_EMP_TAJUICMSE115 e on "
                    "(e.BDCODEMP = l.BDCODEMP and e.BDORDEME115 = l.BDORDEME115) where l.BDCHAVE = 10"),
            1);
  // Deleting the line's links removes its generated value too.
  C->LimpaInsert_Adicional();
  L->ExecutaDeleteLancamentosE115(wLinha, C, 0, 0, 0);
  ASSERT_EQ(C->GetInsert_Adicional().size(), 1u);
  Exec(C->GetInsert_Adicional()[0]);
  EXPECT_EQ(Inteiro("select count(*) from TOL_OKA_EMP_TMOVSAIE115"), 0);
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901"), 0);
}

TEST_F(ValoresE115, SpedGravaSomenteAsLinhasSemInconsistenciaComChavesFinais) {
  Exec("insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDCODTIPO) values (901, 1, 0)");
  TImportacaoE115 W(FDono.get());
  TOKA_EMP_TAJUICMSE115MGR* M = W.GetOKA_EMP_TAJUICMSE115();
  M->SetSessaoImp(77);
  for (const char* wCodigo : {" RS000001 ", "ZZ"}) {
    W.InicializaVariaveis();
    W.SetCODEMPLay(901);
    W.SetREFERENCIALay(202403);
    W.SetVLRINFADILay(12.5);
    W.SetDESCINFADILay("lido");
    W.SetCODINFAD52Lay(wCodigo);
    W.SetRegistro();
  }
  M->First();
  EXPECT_EQ(M->GetCODTIPO(), 103);
  EXPECT_EQ(M->GetORDEM52().AsInt64(), 1001);
  M->Next();
  EXPECT_TRUE(M->GetORDEM52().IsNull());
  const int wRefAnterior = TAmbiente::GetReferenciaAtual();
  TAmbiente::SetReferenciaAtual(202403);
  M->GetInconsistenciaHugeFile(nullptr);
  TAmbiente::SetReferenciaAtual(wRefAnterior);
  EXPECT_EQ(Inteiro("select count(*) from OKA_INCON_TMOVBLOCOE where BDSESSAO = 77"), 1);
  EXPECT_EQ(Inteiro("select count(*) from OKA_INCON_TMOVBLOCOE where BDSESSAO = 77 and BDCODINCONSISTENCIA = 660"),
            1);
  ASSERT_TRUE(M->GravaTemporarioNaBase()) << M->GetErroGravacao();
  Exec(M->GetDeleteHugeFileForTpIntegracao());
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901 and BDCODTIPO = 103"), 1);
  EXPECT_GT(Inteiro("select BDORDEME115 from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901 and BDCODTIPO = 103"), 1);
  EXPECT_EQ(Inteiro("select BDORDEM52 from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901 and BDCODTIPO = 103"), 1001);
  // The row with a finding stays staged for the review.
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TAJUICMSE115_TEMP where BDSESSAO = 77"), 1);
  EXPECT_EQ(Texto("select BDCODINFAD52 from TMP_OKA_EMP_TAJUICMSE115_TEMP where BDSESSAO = 77"), "ZZ");
}

TEST_F(ValoresE115, FalhaDoProcedimentoERelatada) {
  Exec("create exception E_TESTE_E115 'gravação recusada'");
  Exec("create trigger TBI_TESTE_E115 for OKA_EMP_TAJUICMSE115 before insert as begin exception E_TESTE_E115; end");
  TImportacaoE115 W(FDono.get());
  TOKA_EMP_TAJUICMSE115MGR* M = W.GetOKA_EMP_TAJUICMSE115();
  M->SetSessaoImp(78);
  W.SetCODEMPLay(901);
  W.SetCODINFAD52Lay("RS000001");
  W.SetRegistro();
  EXPECT_FALSE(M->GravaTemporarioNaBase());
  EXPECT_NE(M->GetErroGravacao().find("gravação recusada"), std::string::npos) << M->GetErroGravacao();
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901"), 0);
}

TEST_F(ValoresE115, LancamentoInconsistenteDescartaValoresEVinculosGerados) {
  auto* E = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), true, true);
  auto* L = TTOL_OKA_EMP_TMOVENTE115MGR::CreateMgr(FDono.get(), true, true);
  ASSERT_EQ(GeraImportacao(L, Linha(6101001), E), 2);
  auto* wLanc = TSQLMGR::CreateMgr(FDono.get());
  wLanc->CommandText("select cast(1 as integer) BDINCONSISTENTE from RDB$DATABASE");
  TTOL_OKA_EMP_TMOVPADRAOE115::ExcluiLancOnlineTolAjusteE115(wLanc, {L, E}, 10, 902);  // another company
  EXPECT_EQ(E->RecordCount(), 2);
  TTOL_OKA_EMP_TMOVPADRAOE115::ExcluiLancOnlineTolAjusteE115(wLanc, {L, E}, 10, 901);
  EXPECT_EQ(E->RecordCount(), 0);
  EXPECT_EQ(L->RecordCount(), 0);
}

TEST_F(ValoresE115, ValorGeradoNaImportacaoGuardaAChaveDoVinculoESaidaEmRevisaoFicaEncenada) {
  auto* E = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), true, true, true);
  E->SetSessaoImp(79);
  auto* L = TTOL_OKA_EMP_TMOVSAIE115MGR::CreateMgr(FDono.get(), true, true);
  // Two staged exits of the session with one line each: 10 is consistent, 11 has a notice.
  for (int k : {10, 11}) {
    auto* wLinha = TSQLMGR::CreateMgr(FDono.get());
    wLinha->CommandText("select cast(901 as integer) BDCODEMP, cast(" + std::to_string(k) +
                        " as integer) BDCHAVE, cast(1 as integer) BDORDEM, cast(5102000 as integer) BDCODNAT, "
                        "cast(80 as double precision) BDVLRCONTAB, cast('2024-03-15' as date) BDDATAEMISSAO, "
                        "cast('77' as varchar(20)) BDNUMDOCINI from RDB$DATABASE");
    ASSERT_EQ(GeraImportacao(L, wLinha, E), 1);
  }
  Exec("insert into OKA_INCON_TMOVSAI (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON, BDCODINCONSISTENCIA) values "
       "(79, 901, 11, 1, 196)");
  // The exit under review: held back by the review, staged still.
  Exec("insert into TMP_OKA_EMP_TMOVSAI_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDINCONSISTENTE) values (79, 901, 11, 1)");
  // The consistent exit's link as the import's accounting writes it, under the key it was made with.
  for (L->First(); !L->Eof(); L->Next())
    if (L->GetCHAVE() == 10)
      Exec("insert into TOL_OKA_EMP_TMOVSAIE115 (BDORDEME115, BDCODEMP, BDCHAVE, BDORDEM) values (" +
           std::to_string(L->GetORDEME115()) + ", 901, 10, 1)");
  ASSERT_TRUE(E->GravaTemporarioNaBase()) << E->GetErroGravacao();
  Exec(E->GetDeleteHugeFileForTpIntegracao());
  // The consistent exit's value is stored under its link's key: line and value meet.
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901"), 1);
  EXPECT_EQ(Inteiro("select count(*) from TOL_OKA_EMP_TMOVSAIE115 l join OKA_EMP_TAJUICMSE115 e on "
                    "(e.BDCODEMP = l.BDCODEMP and e.BDORDEME115 = l.BDORDEME115) where l.BDCHAVE = 10"),
            1);
  // The value of the exit under review stays staged until the review confirms or discards it.
  EXPECT_EQ(Inteiro("select count(*) from TMP_OKA_EMP_TAJUICMSE115_TEMP where BDSESSAO = 79 and BDCHAVESAI = 11"), 1);
  // Saving the line again takes its value with its link: the month's figure is not doubled.
  Exec("delete from TOL_OKA_EMP_TMOVSAIE115 where BDCODEMP = 901 and BDCHAVE = 10 and BDORDEM = 1");
  EXPECT_EQ(Inteiro("select count(*) from OKA_EMP_TAJUICMSE115 where BDCODEMP = 901"), 0);
}

TEST_F(ValoresE115, ListagemPorEmpresaEReferenciaTipadas) {
  Exec("insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA, BDORDEM52) values (901, 1, 202401, 1001)");
  Exec("insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA) values (901, 2, 202402)");
  Exec("insert into OKA_EMP_TAJUICMSE115 (BDCODEMP, BDORDEME115, BDREFERENCIA) values (902, 3, 202401)");
  auto* E = TOKA_EMP_TAJUICMSE115MGR::CreateMGR(FDono.get(), false);
  E->GetSelectConsulta(901);
  EXPECT_EQ(E->RecordCount(), 2);
  E->GetSelectConsulta(901, 202401);
  ASSERT_EQ(E->RecordCount(), 1);
  EXPECT_EQ(E->FieldByName("BDCODINFAD52").AsString(), "RS000001");
}

}  // namespace valorese115_test
