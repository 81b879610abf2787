// The tables the replace of Redução Z readings writes: the stored ones, or, for an import session,
// the session tables (the ISS-rate totals under their shortened name); the run over the readings a
// SPED import staged, in its review before the confirmation.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "import/sped/ExecucaoSpedTeste.h"
#include "import/sped/uImportacaoSpedMGR.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/PackagesUtil.h"
#include "replace/uTrocaGlobalReducaoZMGR.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace TrocaGlobalReducaoZTest_ {

TEST(TrocaGlobalReducaoZTabelas, ArmazenadasOuDaSessao) {
  teste::TBancoTeste wBanco;
  TComponent wDono(nullptr);
  auto* t = TTrocaGlobalReducaoZMGR::CreateMgr(&wDono);
  auto wTabelas = [&] {
    return std::vector<std::string>{t->GetOKA_EMP_TREDZ(),          t->GetOKA_EMP_TREDZVARCFOP(),
                                    t->GetOKA_EMP_TREDZC425(),      t->GetOKA_EMP_TREDZC425ALIQ(),
                                    t->GetOKA_EMP_TREDZC425ALIQISS(), t->GetOKA_EMP_TREDZC490(),
                                    t->GetOKA_EMP_TREDZSN(),        t->GetOKA_EMP_TDOCECF(),
                                    t->GetOKA_EMP_TITEMDOCECF(),    t->GetOKA_EMP_TF500REDZ()};
  };
  EXPECT_EQ(wTabelas(), (std::vector<std::string>{"OKA_EMP_TREDZ", "OKA_EMP_TREDZVARCFOP", "OKA_EMP_TREDZC425",
                                                  "OKA_EMP_TREDZC425ALIQ", "OKA_EMP_TREDZC425ALIQISS", "OKA_EMP_TREDZC490",
                                                  "OKA_EMP_TREDZSN", "OKA_EMP_TDOCECF", "OKA_EMP_TITEMDOCECF",
                                                  "OKA_EMP_TF500REDZ"}));
  t->SetHugeFileForTpIntegracao(true);
  EXPECT_EQ(wTabelas(),
            (std::vector<std::string>{"TMP_OKA_EMP_TREDZ_TEMP", "TMP_OKA_EMP_TREDZVARCFOP_TEMP", "TMP_OKA_EMP_TREDZC425_TEMP",
                                      "TMP_OKA_EMP_TREDZC425ALIQ_TEMP", "TMP_OKA_EMP_TREDZC425AQISS_TEMP",
                                      "TMP_OKA_EMP_TREDZC490_TEMP", "TMP_OKA_EMP_TREDZSN_TEMP", "TMP_OKA_EMP_TDOCECF_TEMP",
                                      "TMP_OKA_EMP_TITEMDOCECF_TEMP", "TMP_OKA_EMP_TF500REDZ_TEMP"}));
  // The session tables the import of readings stages into exist (the F500 rows of readings are not
  // staged by it).
  for (const std::string& n : wTabelas()) {
    if (n == "TMP_OKA_EMP_TF500REDZ_TEMP") continue;
    EXPECT_EQ(wBanco.Conexao()
                  .ValorSQL("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = '" + n + "'")
                  .AsInt64Def(),
              1)
        << n;
  }
}

// The readings of a SPED file (a cash register of profile A: a coupon of two items, of 5102 and 5405,
// and the analytical row of 5102) replaced in the import's review, before the user confirms it: the
// CFOP 5102 of the session's lines and analytical rows becomes 5405, the ECF items keep the file's
// CFOP, nothing is stored before the confirmation, a second run changes nothing more, and the lines'
// participant is refused with its line; the confirmed readings hold what the other company's same
// file, with the analytical row of 5405, holds.
class TrocaGlobalReducaoZSessao : public teste::TExecucaoSpedTeste {
protected:
  TrocaGlobalReducaoZSessao() : TExecucaoSpedTeste("troca-redz") {}
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
  std::function<void()> FNaRevisao;
  static constexpr const char* cTelaCupom = "TfrDadosInicializacaoMRC";

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const char* e : {"1, 'Matriz', 3550308, 26, '12.345.678/0001-95'", "4, 'Outra', 3550308, 26, '98.765.432/0001-98'"})
      SQL(std::string("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDPERFILSPED) VALUES (") +
          e + ", 0)");
    teste::NaturezasSpedTeste(Con(), {5102000, 5405000});
    // The first coupon of a new machine, as the user answers it.
    TPackagesUtil::RegistraTela(cTelaCupom, [](const TPedidoTela& p) {
      auto* h = static_cast<TDadosInicializacaoMGR*>(p.FObjetos.at(0).FObjeto);
      h->SetNumCupIni(1);
      h->SetRetorno(true);
    });
  }
  void TearDown() override { TPackagesUtil::RemoveTela(cTelaCupom); }
  void AntesDaRevisao() override {
    if (FNaRevisao) FNaRevisao();
  }
  static std::vector<std::string> Arquivo(const std::string& prCNPJ, const std::string& prCFOP490) {
    const std::vector<std::string> l = {"|C400|2D|ECF-IF|SERIE-C|3|",
                                        "|C405|10032024|1|5|500|2000,00|150,00|",
                                        "|C420|I1|150,00|||",
                                        "|C460|2D|00|401|10032024|100,00|1,65|7,60|||",
                                        "|C470|P1|1|0|UN|60,00|000|5102|18,00|0,99|4,56|",
                                        "|C470|P1|2|0|UN|40,00|060|5405|0|0,66|3,04|",
                                        "|C490|040|" + prCFOP490 + "|0|150,00|0|0||"};
    std::vector<std::string> a = {"|0000|017|0|01032024|31032024|EMPRESA TESTE|" + prCNPJ + "||SP|123|3550308||A|1|",
                                  "|0001|0|", "|0190|UN|UNIDADE|", "|0200|P1|PRODUTO UM||||00|22030000||||18,00||",
                                  "|0990|5|", "|C001|0|"};
    a.insert(a.end(), l.begin(), l.end());
    a.push_back("|C990|" + std::to_string(l.size() + 2) + "|");
    a.push_back("|9999|" + std::to_string(a.size() + 1) + "|");
    return a;
  }
  void Importa(int prEmpresa, const std::string& prArquivo) {
    auto w = teste::ImportadorSpedTeste(FDono.get(), prEmpresa, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), prArquivo,
                                        FCaixas);
    w->Execute();
  }
  // The lines, analytical rows and ECF items of the readings of a company (staged in prSessao, or
  // stored with 0).
  std::vector<std::string> Leituras(int prEmp, int prSessao = 0) {
    const std::string s = prSessao > 0 ? "TMP_" : "", f = prSessao > 0 ? "_TEMP" : "";
    const std::string wOnde = " where BDCODEMP = " + std::to_string(prEmp) +
                              (prSessao > 0 ? " and BDSESSAO = " + std::to_string(prSessao) : std::string());
    std::vector<std::string> w;
    for (const std::string& q :
         {"select 'linha', BDORDEMVARCFOP, BDCODNAT, cast(BDVLRCONTAB as numeric(18,2)) from " + s + "OKA_EMP_TREDZVARCFOP" +
              f + wOnde + " order by 2",
          "select 'C490', BDORDEMTOT, BDCODNAT from " + s + "OKA_EMP_TREDZC490" + f + wOnde + " order by 2",
          "select 'C470', BDORDEMDOCECF, BDORDEMITEM, BDCODNAT from " + s + "OKA_EMP_TITEMDOCECF" + f + wOnde +
              " order by 2, 3"})
      for (const auto& l : Linhas(q)) w.push_back(l);
    return w;
  }
};

TEST_F(TrocaGlobalReducaoZSessao, LeiturasDaSessaoAntesDaConfirmacao) {
  std::vector<std::string> wVisto;
  FNaRevisao = [&] {
    const auto wSessoes = Linhas("select distinct BDSESSAO from TMP_OKA_EMP_TREDZ_TEMP where BDCODEMP = 1");
    ASSERT_EQ(wSessoes.size(), 1u);
    const int wSessao = std::stoi(wSessoes[0]);
    wVisto = Leituras(1, wSessao);
    auto wTroca = [&] {
      auto* t = TTrocaGlobalReducaoZMGR::CreateMgr(FDono.get());
      t->SetEmpresa(1);
      t->SetDataIni(EncodeDate(2024, 3, 1));
      t->SetDataFim(EncodeDate(2024, 3, 31));
      t->FCFOP = {"5102000", "5405000"};
      return t;
    };
    {
      auto* t = wTroca();
      t->FParticipante = {"", "70"};
      EXPECT_FALSE(t->ExecuteSessaoImportacao(wSessao));
      wVisto.push_back("participante: " + t->GetMensagem());
    }
    for (int wVez = 1; wVez <= 2; ++wVez) {
      auto* t = wTroca();
      const bool wOk = t->ExecuteSessaoImportacao(wSessao);
      wVisto.push_back(std::to_string(wVez) + ": " + (wOk ? "" : "recusada ") + t->GetMensagem() + " " +
                       std::to_string(t->GetQtdSelecionados()));
    }
    for (const auto& l : Leituras(1, wSessao)) wVisto.push_back(l);
    wVisto.push_back("gravadas " + Linhas("select count(*) from OKA_EMP_TREDZ where BDCODEMP = 1").at(0));
  };
  Importa(1, Grava(Arquivo("12345678000195", "5102")));
  FNaRevisao = nullptr;
  EXPECT_TRUE(FRetidas.empty()) << ::testing::PrintToString(FRetidas);
  EXPECT_EQ(wVisto,
            (std::vector<std::string>{
                "linha|1|5102000|150", "C490|1|5102000", "C470|1|1|5102000", "C470|1|2|5405000",
                "participante: Troca global recusada: nas reduções Z da sessão da importação só são trocados o CFOP das "
                "linhas e dos registros C490 e os códigos dos registros C425, C460, C470 e C490.",
                "1: Troca realizada com sucesso! 1", "2: Troca realizada com sucesso! 1", "linha|1|5405000|150",
                "C490|1|5405000", "C470|1|1|5102000", "C470|1|2|5405000", "gravadas 0"}));
  Importa(4, Grava(Arquivo("98765432000198", "5405")));
  ASSERT_FALSE(Leituras(1).empty());
  EXPECT_EQ(Leituras(1), Leituras(4));
  ConfereLivros();
}

}  // namespace TrocaGlobalReducaoZTest_
}  // namespace escrita
