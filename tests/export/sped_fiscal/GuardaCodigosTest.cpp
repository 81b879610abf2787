// The code keepers of an EFD ICMS/IPI run: one entry per code whatever the number of blocks that
// name it, the work tables block 0 reads (refilled whole, the codes as they are, a refusal of the
// database reported with its text), and the accounts of register 0500 by the company's mode.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uDaoAgregadoSped.h"
#include "export/sped_fiscal/uGuardaCodigos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace GuardaCodigosTest_ {

// A list's entries as "key=fields" joined by ";".
std::string Participantes(const TGuardaCodigos& g) {
  std::string w;
  for (int i = 0; i < g.FListaCliFor->Count(); ++i) {
    const auto* p = static_cast<const TListaParticipante*>(g.FListaCliFor->Objects(i));
    w += (*g.FListaCliFor)[i] + "=" + std::to_string(p->Codigo) + "/" + std::to_string(p->Cidade) + ";";
  }
  return w;
}
std::string Produtos(const TGuardaCodigos& g) {
  std::string w;
  for (int i = 0; i < g.FListaPro->Count(); ++i) {
    const auto* p = static_cast<const TListaPro*>(g.FListaPro->Objects(i));
    w += (*g.FListaPro)[i] + "=" + std::to_string(p->Codigo) + "/" + p->CodigoSaida + "/" + p->IsProdutoSer + "/" +
         p->SeqCodProd + ";";
  }
  return w;
}
std::string Centros(const TGuardaCodigos& g) {
  std::string w;
  for (int i = 0; i < g.FListaCC->Count(); ++i) {
    const auto* c = static_cast<const TListaCC*>(g.FListaCC->Objects(i));
    w += (*g.FListaCC)[i] + "=" + std::to_string(c->PlanoCC) + "/" + c->FDesc + ";";
  }
  return w;
}
std::string Chaves(const TListaCodigosSped& l) {
  std::string w;
  for (int i = 0; i < l.Count(); ++i) w += l[i] + ";";
  return w;
}

struct TCasoColeta {
  const char* Nome;
  std::function<void(TGuardaCodigos&)> Coleta;
  std::function<std::string(const TGuardaCodigos&)> Lista;
  const char* Esperado;
};

TEST(GuardaCodigos, CadaCodigoUmaVezPelaSuaChave) {
  const std::vector<TCasoColeta> wCasos = {
      {"participante sem cidade duas vezes",
       [](TGuardaCodigos& g) { g.SetSearchParticipante(12, 0); g.SetSearchParticipante(12, 0); }, Participantes,
       "12.0=12/0;"},
      {"o mesmo participante com uma cidade",
       [](TGuardaCodigos& g) { g.SetSearchParticipante(12, 0); g.SetSearchParticipante(12, 4314902); },
       Participantes, "12.0=12/0;12.4314902=12/4314902;"},
      {"participante 0", [](TGuardaCodigos& g) { g.SetSearchParticipante(0, 5); }, Participantes, ""},
      {"produto sem código de saída duas vezes, depois outro",
       [](TGuardaCodigos& g) {
         g.SetSearchPro(7, "", "0");
         g.SetSearchPro(7, "", "0");
         g.SetSearchPro(8, "", "1");
       },
       Produtos, "7=7//0/##Seq1##;8=8//1/##Seq2##;"},
      {"produto pelo código de saída (o contador só conta os sem código)",
       [](TGuardaCodigos& g) {
         g.SetSearchPro(7, "A-7", "0");
         g.SetSearchPro(9, "A-7", "0");
         g.SetSearchPro(7, "", "0");
       },
       Produtos, "7=7//0/##Seq1##;A-7=7/A-7/0/;"},
      {"produto 0", [](TGuardaCodigos& g) { g.SetSearchPro(0, "X", "0"); }, Produtos, ""},
      {"centro de custo sem plano, depois com plano",
       [](TGuardaCodigos& g) { g.SetSearchCC(0, 3, ""); g.SetSearchCC(5, 3, "Administração"); }, Centros,
       "3=5/Administração;"},
      {"centro de custo com plano guarda o primeiro",
       [](TGuardaCodigos& g) { g.SetSearchCC(5, 3, "Administração"); g.SetSearchCC(6, 3, "Vendas"); }, Centros,
       "3=5/Administração;"},
      {"centro de custo 0", [](TGuardaCodigos& g) { g.SetSearchCC(5, 0, "Nada"); }, Centros, ""},
      {"naturezas, observações, bens e insumos 0 ignorados; o resto pela ordem do texto",
       [](TGuardaCodigos& g) {
         for (int c : {0, 5102000, 1102000, 5102000}) g.SetSearchNatureza(c);
         for (int c : {0, 10, 2}) g.SetSearchObs(c);
         for (int c : {0, 3}) g.SetSearchBem(c);
         g.SetSearchIns(0, "Z");
         g.SetSearchIns(4, "");
       },
       [](const TGuardaCodigos& g) {
         return Chaves(*g.FListaNat) + "|" + Chaves(*g.FListaObs) + "|" + Chaves(*g.FListaBem) + "|" +
                Chaves(*g.FListaIns);
       },
       "1102000;5102000;|10;2;|3;|4;"},
      {"unidades, fatores e textos guardados qualquer que seja o valor",
       [](TGuardaCodigos& g) {
         g.SetSearchUM("kg");
         g.SetSearchUM("KG");
         g.SetSearchUM("");
         g.SetSearchFatCon(0, 0);
         g.SetSearchFatCon(7, 2);
         g.SetSearchInfCom("", 0);
         g.SetSearchInfCom("INF1", 9);
       },
       [](const TGuardaCodigos& g) {
         return Chaves(*g.FListaUM) + "|" + Chaves(*g.FListaFatCon) + "|" + Chaves(*g.FListaInfCom);
       },
       // (a unit under its text as the file writes it, whatever the case it was registered in)
       ";KG;|0.0;7.2;|;INF1;"},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    TGuardaCodigos g(nullptr);
    c.Coleta(g);
    EXPECT_EQ(c.Lista(g), c.Esperado);
  }
}

TEST(GuardaCodigos, CondicoesDeBensENaturezas) {
  TGuardaCodigos g(nullptr);
  EXPECT_EQ(g.GetWhereBem(), "");
  EXPECT_EQ(g.GetWhereNaturezaOperacao(), "");
  g.SetSearchBem(12);
  g.SetSearchBem(3);
  g.SetSearchNatureza(5102000);
  g.SetSearchNatureza(1102000);
  EXPECT_EQ(g.GetWhereBem(), " BDCODBEM in(12,3)");
  EXPECT_EQ(g.GetWhereNaturezaOperacao(), " (BDCODNAT = 1102000) OR (BDCODNAT = 5102000)");
}

class GuardaCodigosBanco : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  TConexaoBanco& C() { return FBanco.Conexao(); }
  std::vector<std::vector<Variant>> Linhas(const std::string& prSQL) { return C().ConsultaSQL(prSQL); }
  std::string Texto(const std::string& prSQL) {
    std::string w;
    for (const auto& l : Linhas(prSQL)) {
      for (size_t i = 0; i < l.size(); ++i) w += (i ? "|" : "") + (l[i].IsNull() ? std::string("-") : l[i].AsString());
      w += ";";
    }
    return w;
  }
};

TEST_F(GuardaCodigosBanco, TabelasDeTrabalhoRefeitasInteiras) {
  TGuardaCodigos g(nullptr);
  g.SetSearchParticipante(12, 0);
  g.SetSearchParticipante(12, 4314902);
  g.SetSearchParticipante(-3, 0);  // never a participant of the file
  g.SetSearchPro(7, "", "0");
  g.SetSearchPro(8, "O'B-8", "1");
  g.SetSearchInfCom("SEM", 0);
  g.SetSearchInfCom("INF1", 9);
  g.SetSearchObs(4);
  g.SetDadosTMP_TTERCEIRO();
  g.SetDadosTMP_TCADPRO_AUX();
  g.SetDadosTMP_OKA_BASE_TCADINFCOM();
  g.SetDadosTMP_OKA_BASE_TOBSERVACAO();
  EXPECT_EQ(Texto("select BDCODTER, BDCODCID from TMP_TTERCEIRO_AUX order by 1, 2"), "12|0;12|4314902;");
  EXPECT_EQ(Texto("select BDCODPROD, BDCODSAIDA, BDPRODSER from TMP_TCADPRO_AUX order by 1"), "7||0;8|O'B-8|1;");
  EXPECT_EQ(Texto("select BDORDEMINFCOM, BDCODINFCOM from TMP_OKA_BASE_TCADINFCOM_EXP"), "9|INF1;");
  EXPECT_EQ(Texto("select BDCODOBS from TMP_OKA_BASE_TOBSERVACAO_EXP"), "4;");

  // Later blocks add codes; the tables are written again whole, nothing twice.
  g.SetSearchParticipante(15, 0);
  g.SetSearchObs(4);
  g.SetDadosTMP_TTERCEIRO();
  g.SetDadosTMP_OKA_BASE_TOBSERVACAO();
  EXPECT_EQ(Texto("select BDCODTER, BDCODCID from TMP_TTERCEIRO_AUX order by 1, 2"), "12|0;12|4314902;15|0;");
  EXPECT_EQ(Texto("select BDCODOBS from TMP_OKA_BASE_TOBSERVACAO_EXP"), "4;");

  // Another connection (another user exporting at the same time) sees none of these rows.
  auto wOutra = FBanco.NovaConexao();
  EXPECT_TRUE(wOutra->ConsultaSQL("select * from TMP_TTERCEIRO_AUX").empty());
}

TEST_F(GuardaCodigosBanco, RecusaDoBancoChegaComOSeuTextoENadaMuda) {
  TGuardaCodigos g(nullptr);
  g.SetSearchParticipante(12, 0);
  g.SetDadosTMP_TTERCEIRO();
  C().ExecSQL("create exception E_TESTE_GUARDA 'participante recusado pelo banco'");
  C().ExecSQL("create trigger TBI_TESTE_GUARDA for TMP_TTERCEIRO_AUX before insert as begin "
              "if (new.BDCODTER = 15) then exception E_TESTE_GUARDA; end");
  g.SetSearchParticipante(15, 0);
  try {
    g.SetDadosTMP_TTERCEIRO();
    FAIL() << "a recusa do banco não chegou";
  } catch (const Exception& e) {
    EXPECT_NE(std::string(e.what()).find("participante recusado pelo banco"), std::string::npos) << e.what();
  }
  EXPECT_EQ(Texto("select BDCODTER from TMP_TTERCEIRO_AUX"), "12;");
}

TEST_F(GuardaCodigosBanco, ContasGuardadasComoTextoEUmaVezCada) {
  TDaoAgregadoSped a(nullptr, 0, 0, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31), TDateTime(), 7);
  TGuardaCodigos g(nullptr);
  g.SetDaoAgregadoSped(&a);
  TCOD_CTA* c1 = g.fGuardaCODCTA("1.1.01", "2024", "3", "1.01.02", "10", "1101", "C500", 15, "1.1.01");
  TCOD_CTA* c2 = g.fGuardaCODCTA("1.1.01", "2023", "3", "9", "10", "9", "D500", 16, "1.1.01");
  EXPECT_EQ(c1, c2);  // the first values stay
  EXPECT_EQ(c1->ANO, "2024");
  EXPECT_EQ(c1->CODEMP, 7);
  EXPECT_EQ(c1->DT_ALT, EncodeDate(2024, 3, 1));
  g.fGuardaCODCTA("O'Neil", "2024", "3", "", "", "", "0300", 0, "");   // a year, no referential account
  g.fGuardaCODCTA("2101", "", "3", "", "", "", "0300", 0, "");         // neither: not written
  TCOD_CTA* wSemCodigo = g.fGuardaCODCTA("", "2024", "3", "5", "10", "", "C500", 17, "");
  ASSERT_NE(wSemCodigo, nullptr);
  EXPECT_EQ(wSemCodigo->COD_PLAPADRAOREF, "10");
  EXPECT_EQ(g.FListaCodigos->Lista().Count(), 3);

  g.FListaCodigos->setDadosTMP_PLANOS_TPLA_ECF();
  EXPECT_EQ(Texto("select BDANO, BDCODTPLA, BDCODPLAPADRAO, BDCODTPLAREF, BDCODPLAPADRAOREF from TMP_PLANOS_TPLA_ECF "
                  "order by BDCODTPLA"),
            "2024|1.1.01|3|1.01.02|10;2024|O'Neil|3|-|-;");
}

// The 0500 accounts of company 7 (chart 3, referential plan 10) by the company's mode.
class Contas0500 : public GuardaCodigosBanco {
protected:
  void SetUp() override {
    // The accounting product's chart, its ECF groups and the referential plan.
    C().ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDGRUPOCTA, BDCTALON, "
                "BDTIPCTA, BDDATACADCTA) values (3, 1101, 'Caixa geral', 'CAIXA', 0, '1.1.01', 1, '01/01/2020')");
    C().ExecSQL("insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDAPELIDO, BDGRUPOCTA, BDCTALON, "
                "BDTIPCTA, BDDATACADCTA) values (3, 5101, 'Outras contas', null, 5, 51010, 0, '01/01/2020')");
    C().ExecSQL("insert into TGRUPOCTA_ECF (BDCODGRUPOCTAECF, BDDESCRICAO, BDCODGRUPOCTAEXP) values (4, 'Resultado', '04')");
    C().ExecSQL("insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON) "
                "values (10, 77, 'Caixa (referencial)', 2, '1.01.01.01')");
    C().ExecSQL("insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF, "
                "BDCODGRUPOCTAECF) values (2024, 3, 1101, 10, 77, 4)");
    FAgregado = std::make_unique<TDaoAgregadoSped>(nullptr, 0, 0, 0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31),
                                                    TDateTime(), 7);
    FGuarda.SetDaoAgregadoSped(FAgregado.get());
    FGuarda.fGuardaCODCTA("1101", "2024", "3", "77", "10", "1.1.01", "C500", 1, "1101");
    FGuarda.fGuardaCODCTA("5101", "2024", "3", "", "", "51010", "0300", 0, "5101");
  }
  // New parameters of the company, in force at March 2024, with account-code mode prModo.
  void Modo(const char* prModo) {
    TComponent wDono(nullptr);
    auto* p = TOKA_INT_TSPEDICMSMGR::CreateMgr(&wDono, true);
    p->CommandText("select * from OKA_INT_TSPEDICMS where 1 = 0");
    p->Append();
    p->SetCODEMP(7);
    p->SetCODIGO(p->GetChaveServidor(7, 0));
    p->SetREFERENCIA(202309 + FParametros++);  // each later than the one before
    p->FN("BDTIPOEXPCONTA").SetAsString(prModo);
    p->Post();
  }
  std::string Contas() {
    return Texto(FGuarda.FListaCodigos->GetDaoCodigosContasContab(7, "12.345.678/0001-90", 202403) +
                 " order by BDCTALON");
  }
  std::unique_ptr<TDaoAgregadoSped> FAgregado;
  TGuardaCodigos FGuarda{nullptr};
  int FParametros = 0;
};

TEST_F(Contas0500, CodigoDaContaPeloModoDaEmpresa) {
  struct TCaso {
    const char* Modo;
    const char* Esperado;  // COD_NAT_CC|IND_CTA|NIVEL|BDDATACADCTA|NOME_CTA|BDCTALON
  };
  const TCaso wCasos[] = {
      // Group 5 without ECF group is "09"; the ECF group's export code wins over the account's group;
      // the referential account's type and name come before the account's own.
      // The level counts the points of the account's long code ("1.1.01" is level 3).
      {"0", "04|A|3|01/01/2020|Caixa (referencial)|1101;09|S|1|01/01/2020|Outras contas|5101;"},
      {"1", "04|A|3|01/01/2020|Caixa (referencial)|1.1.01;09|S|1|01/01/2020|Outras contas|51010;"},
      // Short name: an account without one is not declared.
      {"2", "04|A|3|01/01/2020|Caixa (referencial)|CAIXA;"},
      // Referential long code: only accounts mapped to a referential account.
      {"3", "04|A|3|01/01/2020|Caixa (referencial)|1.01.01.01;"},
  };
  for (const auto& c : wCasos) {
    SCOPED_TRACE(c.Modo);
    Modo(c.Modo);
    EXPECT_EQ(Contas(), c.Esperado);
  }
}

TEST_F(GuardaCodigosBanco, NivelContaOsPontosDoCodigoLongo) {
  EXPECT_EQ(Texto("select CONTAR_CHAR('1.01.02', '.') + 1, CONTAR_CHAR('11101', '.') + 1, "
                  "CONTAR_CHAR(null, '.'), CONTAR_CHAR('a--b--', '--') from RDB$DATABASE"),
            "3|1|0|2;");
}

}  // namespace GuardaCodigosTest_
}  // namespace escrita
