// Factoring agreements: which agreement applies (date, participant or CNPJ root, movement) and the
// IOF it yields.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/taxes/OKA_EMP_TCALCOPFACTORING_PADRAO.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class FactoringAcordos : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  TOKA_EMP_TCALCOPFACTORING_PADRAOMGR* Mgr() {
    return TDAOFactory::CriaDAO<TOKA_EMP_TCALCOPFACTORING_PADRAOMGR>(FDono.get(), "dmYKEmpresaConsulta", "tbFac",
                                                                    "OKA_EMP_TCADFACORING", 0, tpTable, "");
  }
};

TEST_F(FactoringAcordos, ValorIOFPorTipo) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (7, '12345678000199')");
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (1, 1, '2024-01-01', NULL, 7, 'FALSE', 2, 0, 2)");
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (2, 1, '2024-01-01', NULL, 7, 'FALSE', 2, 3, 2)");
  auto* M = Mgr();
  ASSERT_TRUE(M->Periodo_Terceiro_Valido(1, 7, std::string("0"), std::nullopt, EncodeDate(2024, 5, 1)));
  EXPECT_EQ(M->Valor_IOF(Currency(1000)), Currency(20));
  ASSERT_TRUE(M->Periodo_Terceiro_Valido(2, 7, std::string("0"), std::nullopt, EncodeDate(2024, 5, 1)));
  EXPECT_EQ(M->Valor_IOF(Currency(1000)), Currency(2));
  EXPECT_EQ(M->Valor_IOF(Currency(5)), Currency(2));
}

TEST_F(FactoringAcordos, PeriodoParticipanteEMovimento) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (7, ' 1234567890001-99')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (8, '1234567890002-70')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (9, '9999999999999-99')");
  auto* M = Mgr();
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::string("0"), std::nullopt, EncodeDate(2024, 5, 1)));
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (1, 1, '2024-01-01', '2024-06-30', 7, 'TRUE', 0, 0, 1)");
  const TDateTime d = EncodeDate(2024, 6, 30);
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 8, std::string("0"), std::nullopt, d));   // same 10-char root
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 9, std::string("0"), std::nullopt, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::string("0"), std::nullopt, EncodeDate(2024, 7, 1)));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::string("1"), std::nullopt, d));  // revenue vs acquisition
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 7, std::nullopt, 1, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::nullopt, 0, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 7, std::nullopt, std::nullopt, d));
  SQL("UPDATE OKA_EMP_TCADFACORING SET BDMOVIMENTO = 2, BDAGRUPARCNPJ = 'FALSE'");
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 7, std::string("1"), std::nullopt, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 8, std::string("1"), std::nullopt, d));
}

TEST_F(FactoringAcordos, EmptyCNPJRootsNeverMatch) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (20, NULL)");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (21, '   ')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (22, '12.345.678/0001-90')");
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (23, '12.345.678/0002-71')");
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (1, 1, '2024-01-01', NULL, 20, 'TRUE', 2, 0, 1)");
  auto* M = Mgr();
  const TDateTime d = EncodeDate(2024, 3, 1);
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 21, std::nullopt, 0, d));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 20, std::nullopt, 0, d));
  // The masked root "12.345.678" groups the branches of one company.
  SQL("UPDATE OKA_EMP_TCADFACORING SET BDCODTER = 22");
  EXPECT_EQ(TOKA_EMP_TCALCOPFACTORING_PADRAOMGR::TamString(" 12.345.678/0002-71 ", 1, 10), "12.345.678");
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 23, std::nullopt, 0, d));
  EXPECT_EQ(M->GetDaoCadFac()->GetORDEM(), 1);
  // Open-ended: valid from its first day on, not before it.
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 23, std::nullopt, 0, EncodeDate(2024, 1, 1)));
  EXPECT_TRUE(M->Periodo_Terceiro_Valido(1, 23, std::nullopt, 0, EncodeDate(2031, 12, 31)));
  EXPECT_FALSE(M->Periodo_Terceiro_Valido(1, 23, std::nullopt, 0, EncodeDate(2023, 12, 31)));
  EXPECT_TRUE(M->GetDaoCadFac()->GetAGRUPARCNPJ_Bool());
}

TEST_F(FactoringAcordos, IOFRoundedOnceHalvesToEven) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDCGCTER) VALUES (7, '12345678000199')");
  auto* M = Mgr();
  struct Caso {
    int Tipo;
    const char* Percentual;
    const char* Valor;
    const char* Esperado;
  };
  const Caso cCasos[] = {
      {2, "0.38", "1000", "3.8"},
      {0, "0.0041", "1.25", "0.0001"},      // 0.00005125 rounds up
      {1, "0.0050", "1.25", "0.0001"},      // 0.0000625 rounds up
      {0, "0.0001", "50", "0"},             // 0.00005 exactly: to the even 0
      {0, "0.0001", "150", "0.0002"},       // 0.00015 exactly: to the even 0.0002
      {3, "2.5", "1000", "2.5"},
      {5, "7", "1", "7"},
      {-1, "9", "1000", "9"},               // a negative kind reads as a large unsigned: an amount
  };
  int wOrdem = 0;
  for (const Caso& k : cCasos) {
    ++wOrdem;
    SQL("DELETE FROM OKA_EMP_TCADFACORING");
    SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (1, " + std::to_string(wOrdem) + ", '2024-01-01', NULL, 7, 'FALSE', 2, " +
        std::to_string(k.Tipo) + ", " + k.Percentual + ")");
    ASSERT_TRUE(M->Periodo_Terceiro_Valido(1, 7, std::nullopt, 1, EncodeDate(2024, 5, 1)));
    EXPECT_EQ(M->Valor_IOF(Currency::Parse(k.Valor)), Currency::Parse(k.Esperado)) << k.Tipo << " " << k.Valor;
  }
}

TEST_F(FactoringAcordos, RegistryListingKeysAndServiceScreen) {
  SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) VALUES (7, 'Fomento SA', '12.345.678/0001-90')");
  SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (7, 202301, 'Fomento Antigo')");
  SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (7, 202401, 'Fomento Novo')");
  SQL("INSERT INTO TTERCEIRO_REF (BDCODTER, BDREFEMP, BDNOMETER) VALUES (7, 202501, 'Fomento Futuro')");
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (1, 1, '2024-01-01', NULL, 7, 'TRUE', 0, 2, 0.38)");
  SQL("INSERT INTO OKA_EMP_TCADFACORING VALUES (2, 1, '2024-01-01', NULL, 7, 'FALSE', 2, 4, 5)");
  const int wRef = TAmbiente::GetReferenciaAtual();
  TAmbiente::SetReferenciaAtual(202406);
  auto* R = TOKA_EMP_TCADFACORINGMGR::CreateMgr(FDono.get(), false);
  R->GetFACTORING();
  EXPECT_EQ(R->RecordCount(), 2);  // one row per agreement, whatever the participant's names
  TTextoSQL wCond("FAC.BDCODEMP = ");
  wCond << 1;
  R->GetFACTORING(wCond);
  TAmbiente::SetReferenciaAtual(wRef);
  ASSERT_EQ(R->RecordCount(), 1);
  EXPECT_EQ(R->FieldByName("BDMOVIMENTO").AsString(), "Aquisição");
  EXPECT_EQ(R->FieldByName("BDIOF").AsString(), "% Dia Simples");
  EXPECT_EQ(R->FieldByName("BDNOMETER").AsString(), "Fomento Novo");
  EXPECT_EQ(R->FieldByName("BDCGCTER").AsString(), "12.345.678/0001-90");
  EXPECT_EQ(TOKA_EMP_TCADFACORING::GetDescricaoIOF(4), "R$ Dia PF");

  auto* wCad = TOKA_EMP_TCADFACORINGMGR::CreateMgr(FDono.get(), true);
  EXPECT_GT(wCad->GetChaveServidor(1, 0, 1), 1);  // above the company's stored agreements
  EXPECT_EQ(TOKA_EMP_TCADFACORINGMGR::CreateMgrFirst0(FDono.get(), true)->GetTypePost(), tpFirst0);

  std::vector<TPedidoTela> wPedidos;
  TPackagesUtil::RegistraTela("TfrCalcOPFactoring", [&](const TPedidoTela& p) { wPedidos.push_back(p); });
  auto* S = TOKA_EMP_TCALCOPFACTORING_SERMGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(S->ClassName(), "TOKA_EMP_TCALCOPFACTORING_SERMGR");
  EXPECT_EQ(S->GetDataSetName(), "tbOKA_EMP_TCALCOPFACTORING_SER");
  ASSERT_NE(S->GetDaoCadFac(), nullptr);
  EXPECT_EQ(S->GetDaoAgregado("TOKA_EMP_TCADFACORINGMGR"), nullptr);  // a lookup, not a detail
  TComponent wTela(nullptr);
  S->Show(&wTela);
  TPackagesUtil::RegistraTela("TfrCalcOPFactoring", nullptr);
  ASSERT_EQ(wPedidos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FSender, &wTela);
  ASSERT_EQ(wPedidos[0].FObjetos.size(), 1u);
  EXPECT_EQ(wPedidos[0].FObjetos[0].FComponente, S);
}

}  // namespace
