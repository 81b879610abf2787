// The writers of a reading's totals by ICMS and ISS rate driven as the importer drives them: the
// reading staged on the bulk header manager, each totalizer line through the writer, the order read
// back, the session committed; a second run, another company, and a total met again after another
// rate giving back its own order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LeiturasImportadas.h"
#include "import/writers/uImportacaoVarAliqRedZ.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARALIQDBMGR.h"

using namespace escrita;

namespace ImportacaoTotaisAliquotaRedZTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

class TotaisAliquotaRedZ : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Um')");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (2, 'Dois')");
    for (int e : {1, 2})
      Exec("INSERT INTO OKA_BASE_TCADMAQMRC (BDCODEMP, BDORDEMMAQ, BDNRMAQ, BDSERIEMAQ) VALUES (" + std::to_string(e) +
           ", 3, 7, 'S1')");
  }

  // "company|key|order|base|reduced base|rate|tax" of the stored ICMS (or ISS) totals.
  std::vector<std::string> Totais(bool prISS) {
    const std::string t = prISS ? "ISS" : "ICMS";
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(
             "select BDCODEMP, BDCHAVE, BDORDEM" + t + ", BDBASE" + t + ", BDBASERED" + t + ", BDALIQ" + t + ", BDVLR" +
             t + " from OKA_EMP_TREDZVARALIQ" + (prISS ? std::string("ISS") : std::string()) +
             " order by BDCODEMP, BDCHAVE, BDORDEM" + t))
      r.push_back(l[0].AsString() + "|" + l[1].AsString() + "|" + l[2].AsString() + "|" +
                  l[3].AsCurrency().ToFixed(2) + "|" + l[4].AsCurrency().ToFixed(2) + "|" +
                  l[5].AsCurrency().ToFixed(2) + "|" + l[6].AsCurrency().ToFixed(2));
    return r;
  }

  void ConfereLivros() { teste::ConfereLivrosLeituras(FBanco.Conexao()); }
};

struct TLinhaTotal {
  int Emp, Chave;
  const char* Base;
  const char* Aliq;
  const char* Valor;
  bool Nova;  // answer of SetRegistro
  int Ordem;  // order read back
};

int EscreveICMS(TImportacaoVarAliqRedZ& w, const TLinhaTotal& l, bool& prNova) {
  w.InicializaVariaveis();
  w.SetCodEmpLay(l.Emp);
  w.SetChaveMRCLay(l.Chave);
  w.SetBaseICMSLay(M(l.Base));
  w.SetAliqICMSLay(M(l.Aliq));
  w.SetVlrICMSLay(M(l.Valor));
  prNova = w.SetRegistro();
  return w.GetOrdemICMSLay();
}

int EscreveISS(TImportacaoVarAliqISSRedZ& w, const TLinhaTotal& l, bool& prNova) {
  w.InicializaVariaveis();
  w.SetCodEmpLay(l.Emp);
  w.SetChaveMRCLay(l.Chave);
  w.SetBaseISSLay(M(l.Base));
  w.SetAliqISSLay(M(l.Aliq));
  w.SetVlrISSLay(M(l.Valor));
  prNova = w.SetRegistro();
  return w.GetOrdemISSLay();
}

// One run: two readings of company 1 and one of company 2; within a reading one row per rate,
// numbered in the order the rates first appear; a line at a rate met again is added to its row
// (tax grows by base x rate / 100, not by the value the line gave) and gives back that row's order,
// even after another rate was appended.
TEST_F(TotaisAliquotaRedZ, OneRowPerRateOrdersPerReadingAndTheOrderOfTheRowFound) {
  auto* h = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  TImportacaoVarAliqRedZ wICMS(FDono.get());
  wICMS.SetOKA_EMP_TREDZVARALIQMGR(h->GetOKA_EMP_TREDZVARALIQ());
  TImportacaoVarAliqISSRedZ wISS(FDono.get());
  wISS.SetOKA_EMP_TREDZVARALIQISSMGR(h->GetOKA_EMP_TREDZVARALIQISS());

  // Each reading's header first, then its totalizer lines.
  const TLinhaTotal wLinhasICMS[] = {
      {1, 10, "100", "18", "18", true, 1},  {1, 10, "50", "18", "1", false, 1}, {1, 10, "200", "12", "24", true, 2},
      {1, 10, "10", "18", "0", false, 1},   {1, 10, "10", "12", "0", false, 2}, {1, 11, "30", "12", "3.6", true, 1},
      {1, 11, "40", "18", "7.2", true, 2},  {2, 10, "80", "18", "14.4", true, 1},
  };
  const TLinhaTotal wLinhasISS[] = {
      {1, 10, "100", "2", "2", true, 1}, {1, 10, "40", "5", "2", true, 2}, {1, 10, "50", "2", "9", false, 1},
      {1, 11, "10", "5", "0.5", true, 1},
  };
  int wCRZ = 0;
  for (auto [e, k] : {std::pair{1, 10}, std::pair{1, 11}, std::pair{2, 10}}) {
    teste::LeituraImportada(h, e, k, ++wCRZ);
    for (const auto& l : wLinhasICMS) {
      if (l.Emp != e || l.Chave != k) continue;
      bool wNova = false;
      EXPECT_EQ(EscreveICMS(wICMS, l, wNova), l.Ordem) << l.Chave << " " << l.Base;
      EXPECT_EQ(wNova, l.Nova) << l.Chave << " " << l.Base;
      EXPECT_EQ(wICMS.GetAliqICMSLay(), M(l.Aliq));
    }
    for (const auto& l : wLinhasISS) {
      if (l.Emp != e || l.Chave != k) continue;
      bool wNova = false;
      EXPECT_EQ(EscreveISS(wISS, l, wNova), l.Ordem) << l.Chave << " " << l.Base;
      EXPECT_EQ(wNova, l.Nova);
    }
  }
  h->CommitRetanning();
  ASSERT_TRUE(h->GravaTemporarioNaBase()) << h->GetErroGravacao();

  // 18 of reading 10: 18.00 + 9.00 + 1.80; 12: 24.00 + 1.20.
  EXPECT_EQ(Totais(false), (std::vector<std::string>{"1|10|1|160,00|160,00|18,00|28,80", "1|10|2|210,00|210,00|12,00|25,20",
                                                     "1|11|1|30,00|30,00|12,00|3,60", "1|11|2|40,00|40,00|18,00|7,20",
                                                     "2|10|1|80,00|80,00|18,00|14,40"}));
  EXPECT_EQ(Totais(true), (std::vector<std::string>{"1|10|1|150,00|150,00|2,00|3,00", "1|10|2|40,00|40,00|5,00|2,00",
                                                    "1|11|1|10,00|10,00|5,00|0,50"}));
  ConfereLivros();

  // A second run with new writers and managers: its reading starts again at order 1, and the
  // stored totals of the first run are untouched.
  auto* h2 = TOKA_EMP_TREDZMGR::CreateMGR(FDono.get(), true, true, true);
  teste::LeituraImportada(h2, 1, 12, 3);
  TImportacaoVarAliqRedZ wICMS2(FDono.get());
  wICMS2.SetOKA_EMP_TREDZVARALIQMGR(h2->GetOKA_EMP_TREDZVARALIQ());
  bool wNova = false;
  EXPECT_EQ(EscreveICMS(wICMS2, {1, 12, "10", "7", "0.7", true, 1}, wNova), 1);
  EXPECT_EQ(EscreveICMS(wICMS2, {1, 12, "10", "7", "0.7", false, 1}, wNova), 1);
  EXPECT_FALSE(wNova);
  h2->CommitRetanning();
  ASSERT_TRUE(h2->GravaTemporarioNaBase()) << h2->GetErroGravacao();
  const auto wTotais = Totais(false);
  ASSERT_EQ(wTotais.size(), 6u);
  EXPECT_EQ(wTotais[0], "1|10|1|160,00|160,00|18,00|28,80");
  EXPECT_EQ(wTotais[4], "1|12|1|20,00|20,00|7,00|1,40");
  ConfereLivros();
}

}  // namespace ImportacaoTotaisAliquotaRedZTest_
