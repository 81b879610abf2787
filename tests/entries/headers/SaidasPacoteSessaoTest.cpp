// Exits staged in their import session as the NF-e importer stages them (the exits' manager in bulk
// mode with its items on their import structure over the session table): a packet the database
// refuses to write leaves nothing of it in the session, every row still held, and mended it is
// written whole and stored by the session's commit, as a packet written at the first attempt is
// stored into another company. Two runs per company; the ledger and orphan checks after each commit.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace SaidasPacoteSessaoTest_ {

class SaidasPacoteSessao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  int64_t Valor(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    for (int e : {1, 2})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (" + std::to_string(e) + ", 'Empresa " +
          std::to_string(e) + "', 3550308)");
  }
  void TearDown() override { TAmbiente::SetReferenciaAtual(0); }

  void ConfereLivros() {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    EXPECT_TRUE(teste::VinculosTemDono(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  // The exits and their items of one run, as the NF-e importer makes them.
  struct TExecucao {
    TLancamentoSaidaMGR* H = nullptr;
    TLancamentoItemSaidaMGR* I = nullptr;
  };
  TExecucao NovaExecucao() {
    auto* wDono = new TComponent(FDono.get());
    TExecucao e;
    e.H = TLancamentoSaidaMGR::CreateMgr(wDono, true, true, true);
    e.H->ConfiguraHugeFileForTpIntegracao(50);
    e.I = TLancamentoItemSaidaMGR::CreateMgr(e.H, true, true, true);
    e.H->AddAggregateDAO(e.I);
    e.I->CommandText(TLancamentoItemSaidaMGR::GetSQLImportacao(true));
    e.I->SetSessaoImp(e.H->GetSessaoImp());
    return e;
  }

  // Exits prNumeros of company prEmp, each with prNumero % 3 + 1 items of 10.00, 20.00 ...
  void Saidas(TExecucao& e, int prEmp, const std::vector<int>& prNumeros) {
    for (int n : prNumeros) {
      const int wChave = 700 + n;
      e.H->Append();
      e.H->FN("BDCODEMP").SetAsInteger(prEmp);
      e.H->FN("BDCHAVE").SetAsInteger(wChave);
      e.H->FN("BDNUMDOCINI").SetAsString(std::to_string(n));
      e.H->FN("BDNUMDOCFIM").SetAsString(std::to_string(n));
      e.H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
      e.H->FN("BDDATASAIDA").SetAsDateTime(EncodeDate(2024, 3, 5));
      e.H->Post();
      for (int k = 1; k <= n % 3 + 1; ++k) {
        e.I->Append();
        e.I->FN("BDCODEMP").SetAsInteger(prEmp);
        e.I->FN("BDCHAVE").SetAsInteger(wChave);
        e.I->FN("BDORDEM").SetAsInteger(k);
        e.I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(std::to_string(10 * k) + ".00"));
        e.I->Post();
      }
    }
  }

  int64_t Encenados(const char* prTabela, int prSessao) {
    return Valor(std::string("SELECT COUNT(*) FROM ") + prTabela + " WHERE BDSESSAO = " + std::to_string(prSessao));
  }

  // The stored exits of a company: number, items and their total, in order.
  std::vector<std::string> Guardadas(int prEmp) {
    std::vector<std::string> w;
    for (const auto& l : Con().ConsultaSQL(
             "SELECT H.BDNUMDOCINI, COUNT(I.BDORDEM), CAST(COALESCE(SUM(I.BDVLRCONTAB), 0) AS NUMERIC(18,2)) FROM "
             "OKA_EMP_TMOVSAI H LEFT JOIN OKA_EMP_TMOVSAIITENS I ON (I.BDCODEMP = H.BDCODEMP AND I.BDCHAVE = "
             "H.BDCHAVE) WHERE H.BDCODEMP = " + std::to_string(prEmp) + " GROUP BY H.BDNUMDOCINI ORDER BY 1"))
      w.push_back(l[0].AsString() + " " + l[1].AsString() + " " + l[2].AsCurrency().ToFixed(2, '.'));
    return w;
  }
};

TEST_F(SaidasPacoteSessao, APacketThatFailsToBeWrittenLeavesNothingInTheSessionAndIsWrittenWholeAgain) {
  // A second run brings other exits: those of the first stay as they were stored.
  struct TRodada {
    std::vector<int> Numeros;
    std::vector<std::string> Esperadas;  // every exit stored by then
  };
  const TRodada cRodadas[] = {{{11, 12, 13}, {"11 3 60.00", "12 1 10.00", "13 2 30.00"}},
                              {{21, 22, 23},
                               {"11 3 60.00", "12 1 10.00", "13 2 30.00", "21 1 10.00", "22 2 30.00", "23 3 60.00"}}};
  for (const TRodada& r : cRodadas) {
    SCOPED_TRACE(r.Numeros.front());
    const std::vector<int>& wNumeros = r.Numeros;
    const std::vector<std::string>& wEsperadas = r.Esperadas;
    // Company 2: the packet written at the first attempt.
    {
      TExecucao e = NovaExecucao();
      Saidas(e, 2, wNumeros);
      ASSERT_TRUE(e.H->GravaTemporarioNaBase()) << e.H->GetErroGravacao();
    }
    EXPECT_EQ(Guardadas(2), wEsperadas);
    ConfereLivros();
    // Company 1: the last exit's issue date lies beyond what the database keeps; the header is the
    // packet's last table written, after the items.
    TExecucao e = NovaExecucao();
    const int S = e.H->GetSessaoImp();
    Saidas(e, 1, wNumeros);
    e.H->Last();
    e.H->Edit();
    e.H->FN("BDDATAEMISSAO").SetAsDateTime(TDateTime(9000000.0));
    e.H->Post();
    EXPECT_ANY_THROW(e.H->GravaTemporarioNaBase());
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVSAI_TEMP", S), 0);
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVSAIITENS_TEMP", S), 0);
    EXPECT_EQ(e.H->RecordCount(), 3);
    EXPECT_EQ(e.I->RecordCount(), wNumeros.back() % 3 + 1) << "the items of the last exit";
    e.H->Last();
    e.H->Edit();
    e.H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 5));
    e.H->Post();
    ASSERT_TRUE(e.H->GravaTemporarioNaBase()) << e.H->GetErroGravacao();
    EXPECT_EQ(Guardadas(1), wEsperadas);
    EXPECT_EQ(Guardadas(2), wEsperadas);
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVSAI_TEMP", S), 0);
    EXPECT_EQ(Encenados("TMP_OKA_EMP_TMOVSAIITENS_TEMP", S), 0);
    ConfereLivros();
  }
}

}  // namespace SaidasPacoteSessaoTest_
