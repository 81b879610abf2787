// Companies registered by the command line ("escrita empresa criar", run as the user runs it) as the
// rest of the module finds them: the company procedure for a reference, the registry views and
// procedures, the joins that take the company's state from its city, and the entry managers'
// company lookups; after "escrita empresa alterar" they find the new data.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "platform/enlace/servidor/SessaoUsuario.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "app/ComandoTeste.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

class EmpresaComando : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  void SetUp() override { DefineUsuarioSessao(7, "Maria"); }
  void TearDown() override { DefineUsuarioSessao(0, ""); }

  // Runs the command line on the test's database and answers its exit code; the test's connection
  // lets go of the file meanwhile (an embedded database is opened by one program at a time).
  int Escrita(const std::vector<std::string>& prArgs, std::string* prSaida = nullptr) {
    std::string wSaida;
    const int w = teste::ExecutaEscrita(FBanco, teste::ArgumentosShell(prArgs), wSaida);
    if (prSaida) *prSaida = wSaida;
    return w;
  }
  void Cria(const std::vector<std::string>& prArgs) {
    std::vector<std::string> w{"empresa", "criar"};
    w.insert(w.end(), prArgs.begin(), prArgs.end());
    std::string wSaida;
    ASSERT_EQ(Escrita(w, &wSaida), 0) << wSaida;
  }
  std::vector<std::vector<Variant>> Linhas(const std::string& prSQL) { return FBanco.Conexao().ConsultaSQL(prSQL); }
  // A header of company 7 on the manager, checked as a save checks it: the manager then holds the
  // company's row and state.
  void ConfereCabecalho(TLancamentoPadraoMGR* H) {
    H->Append();
    H->SetCODEMP(7);
    H->SetCHAVE(1);
    H->SetESPECIE("NFE");
    H->Post();
    H->SetDtLanc(EncodeDate(2024, 3, 10));
    H->SetDAONotasExistentes(Variant(7), "");
    TInconsistencias_KVT L(nullptr);
    H->GetInconsistenciaRegistroDAO(&L);
  }
  int UF(const std::string& prSigla) {
    return static_cast<int>(FBanco.Conexao().ValorSQL("SELECT BDCODUF FROM TUF WHERE BDSIGLAUF = '" + prSigla + "'").AsInt64());
  }
};

TEST_F(EmpresaComando, TheCompanyProcedureAndTheRegistryFindItForEveryReference) {
  Cria({"--codigo", "7", "--nome", "Padaria D'Ávila", "--cnpj", "11222333000181", "--uf", "SP", "--ie", "110042490114",
        "--municipio", "3550308"});
  for (int wRef : {200001, 202403, 209912}) {
    SCOPED_TRACE(wRef);
    const std::string r = std::to_string(wRef);
    const auto w = Linhas("SELECT BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF, BDCODCID, BDCODMATRIZ, BDCODSCP, BDREFEMP "
                          "FROM SP_CONSULTAEMPRESAS_SIS(" + r + ", 7, NULL)");
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(w[0][1].AsString(), "Padaria D'Ávila");
    EXPECT_EQ(w[0][2].AsString(), "11.222.333/0001-81");
    EXPECT_EQ(w[0][3].AsInt64(), UF("SP"));
    EXPECT_EQ(w[0][4].AsInt64(), 3550308);
    EXPECT_TRUE(w[0][5].IsNull());  // a head office
    EXPECT_TRUE(w[0][6].IsNull());
    EXPECT_LE(w[0][7].AsInt64(), wRef);
    // Every company (0 or NULL), as the company selections ask.
    EXPECT_EQ(Linhas("SELECT 1 FROM SP_CONSULTAEMPRESAS_SIS(" + r + ", 0, 0) WHERE BDCODEMP = 7").size(), 1u);
    // The registry row in force at the reference, and the plans of a span ending there.
    EXPECT_EQ(Linhas("SELECT FIRST 1 BDREFEMP FROM TEMPRESAS_REF WHERE BDCODEMP = 7 AND BDREFEMP <= " + r +
                     " ORDER BY BDREFEMP DESC").size(), 1u);
    EXPECT_EQ(Linhas("SELECT BDCODEMP FROM SP_LISTAR_PLANOS_POR_REF(7, " + r + ", " + r + ")").size(), 1u);
  }
  // The current registry row with the company's city, and the state taken from that city.
  const auto v = Linhas("SELECT V.BDCODCID, CID.BDCODUF, CID.BDCODIBGE FROM VW_TEMPRESAS_REF_ATUAL V "
                        "JOIN TCIDADE CID ON (CID.BDCODCID = V.BDCODCID) WHERE V.BDCODEMP = 7");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0][1].AsInt64(), UF("SP"));
  EXPECT_EQ(v[0][2].AsInt64(), 3550308);
  EXPECT_EQ(Linhas("SELECT 1 FROM VW_EMPRESAS_REF_ATUAL WHERE BDCODEMP = 7").size(), 1u);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDIEEMP FROM TEMPRESAS WHERE BDCODEMP = 7").AsString(), "110042490114");
}

TEST_F(EmpresaComando, TheEntryManagersFindTheCompanyAndTheStateOfItsCityBeforeAndAfterAChange) {
  Cria({"--codigo", "7", "--nome", "Padaria", "--cnpj", "11.222.333/0001-81", "--uf", "SP", "--municipio", "3550308"});
  Cria({"--codigo", "8", "--nome", "Outra", "--cnpj", "11.222.333/0002-62", "--uf", "PR", "--municipio", "4106902"});
  struct Caso {
    const char* Nome;
    std::function<TLancamentoPadraoMGR*(TComponent*)> Cria;
  };
  const std::vector<Caso> wCasos{
      {"entradas", [](TComponent* d) -> TLancamentoPadraoMGR* { return TLancamentoEntradaMGR::CreateMgr(d, true, true); }},
      {"saídas", [](TComponent* d) -> TLancamentoPadraoMGR* { return TLancamentoSaidaMGR::CreateMgr(d, true, true); }},
      {"serviços", [](TComponent* d) -> TLancamentoPadraoMGR* { return TLancamentoServicoMGR::CreateMgr(d, true, true); }},
  };
  auto wConfere = [&](const std::string& prCNPJ, int prUF) {
    for (const auto& c : wCasos) {
      SCOPED_TRACE(c.Nome);
      TLancamentoPadraoMGR* H = c.Cria(FDono.get());
      ConfereCabecalho(H);
      ASSERT_TRUE(H->GetDaoEmpresas()->SearchKeyPos("bdCODEMP", {Variant(7)}));
      EXPECT_EQ(H->GetDaoEmpresas()->FieldByName("BDCNPJEMP").AsString(), prCNPJ);
      EXPECT_EQ(H->GetCODUFEmp(), prUF);
    }
  };
  wConfere("11.222.333/0001-81", UF("SP"));

  std::string wSaida;
  ASSERT_EQ(Escrita({"empresa", "alterar", "--codigo", "7", "--uf", "PR", "--municipio", "4106902", "--cnpj",
                     "11222333000343"},
                    &wSaida),
            0)
      << wSaida;
  wConfere("11.222.333/0003-43", UF("PR"));
  // The two companies share the city row of their municipality.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TCIDADE WHERE BDCODIBGE = 4106902").AsInt64(), 1);
}

TEST_F(EmpresaComando, ACompanyRegisteredWithoutItsCityHasTheStateItWasRegisteredIn) {
  Cria({"--codigo", "7", "--nome", "Padaria", "--cnpj", "11.222.333/0001-81", "--uf", "SC"});
  TLancamentoPadraoMGR* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true, true);
  ConfereCabecalho(H);
  EXPECT_EQ(H->GetCODUFEmp(), UF("SC"));
}

TEST_F(EmpresaComando, ACityAlreadyInTheTableIsTakenAsItIs) {
  // A city the host registered with its own code and the IBGE code, and one whose code is the IBGE
  // code itself.
  FBanco.Conexao().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (10, 'Curitiba', " +
                           std::to_string(UF("PR")) + ", 4106902)");
  FBanco.Conexao().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (4205407, 'Florianópolis', " +
                           std::to_string(UF("SC")) + ")");
  Cria({"--codigo", "1", "--nome", "A", "--cnpj", "11222333000181", "--uf", "PR", "--municipio", "4106902"});
  Cria({"--codigo", "2", "--nome", "B", "--cnpj", "11222333000262", "--uf", "SC", "--municipio", "4205407"});
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDCODCID FROM TEMPRESAS WHERE BDCODEMP = 1").AsInt64(), 10);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT BDCODCID FROM TEMPRESAS WHERE BDCODEMP = 2").AsInt64(), 4205407);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TCIDADE").AsInt64(), 2);
  // The table puts the city in another state than the one given: refused, nothing written.
  FBanco.Conexao().ExecSQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (4314902, 'Porto Alegre', " +
                           std::to_string(UF("SC")) + ")");
  std::string wSaida;
  EXPECT_EQ(Escrita({"empresa", "criar", "--codigo", "3", "--nome", "C", "--cnpj", "11222333000343", "--uf", "RS",
                     "--municipio", "4314902"},
                    &wSaida),
            2);
  EXPECT_NE(wSaida.find("a tabela de cidades o tem em SC"), std::string::npos) << wSaida;
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TEMPRESAS").AsInt64(), 2);
  EXPECT_EQ(FBanco.Conexao().ValorSQL("SELECT COUNT(*) FROM TEMPRESAS_REF").AsInt64(), 2);
}

}  // namespace
