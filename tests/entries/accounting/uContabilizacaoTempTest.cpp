// Set-based accounting of stored entries: the copy of the selected entries into the session tables
// (accounting value, first accountable item, withheld total, exchanged natures, the item
// re-accounting owner), the plan statements rewritten for the session, the validation run and its
// errors, and the key and transaction reservations of the posting step.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "entries/accounting/uContabilizacaoTemp.h"
#include "platform/kvt/Ambiente.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ControleChavesTLAN.h"
#include "platform/rtl/StrUtils.h"
#include "support/BancoTeste.h"

using namespace escrita;

namespace {

// An owner whose class name is the item re-accounting process's.
class TProcessoRecontabilizaItemFalso_CT : public TComponent {
  KVT_CLASS(TProcessoRecontabilizaItemFalso_CT, TComponent)

public:
  using TComponent::TComponent;
};

class ContabilizacaoTempFixture : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TEdit_Codigo_Search_KVT* FEmp = nullptr;
  static constexpr int cSessao = 77;

  void Exec(const std::string& s) { FBanco.Conexao().ExecSQL(s); }
  Variant Valor(const std::string& s) { return FBanco.Conexao().ValorSQL(s); }
  int Conta(const std::string& s) { return static_cast<int>(Valor("select count(*) from " + s).AsInt64()); }
  std::string Texto(const std::string& s) {
    Variant v = Valor(s);
    return v.IsNull() ? "<null>" : v.AsString();
  }

  void SetUp() override {
    TAmbiente::SetReferenciaAtual(202403);
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (1, 'Empresa')");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODMATRIZ) VALUES (2, 'Filial', 1)");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (9, 'SCP A')");
    Exec("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP) VALUES (8, 'SCP B')");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1102, 'TRUE')");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1910, 'FALSE')");
    Exec("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCONTABILIZA) VALUES (1949, 'TRUE')");
    FEmp = new TEdit_Codigo_Search_KVT(FDono.get());
    FEmp->SetValor(1);
  }
  void TearDown() override {
    TAmbiente::SetReferenciaAtual(0);
    TControleChavesTLAN::Limpa();
  }

  void Entrada(int prChave) {
    Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE, BDNUMDOCINI, BDCONDPGTO) VALUES (1, " +
         std::to_string(prChave) + ", '" + std::to_string(prChave) + "', 0)");
    Exec("INSERT INTO TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) VALUES (1, " + std::to_string(prChave) + ")");
  }
  void Item(int prChave, int prOrdem, int prNat, const std::string& prValor, const std::string& prScp = "NULL") {
    Exec("INSERT INTO OKA_EMP_TMOVENTITENS (BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT, BDVLRCONTAB, BDCODSCP) VALUES (1, " +
         std::to_string(prChave) + ", " + std::to_string(prOrdem) + ", '" + std::to_string(prNat) + "', " + prValor +
         ", " + prScp + ")");
  }
  // Builds and runs the copy of kind prTipo; answers the script.
  std::vector<std::string> Copia(const std::string& prTipo, TComponent* prOwner = nullptr,
                                 const std::vector<std::string>* prTroca = nullptr) {
    std::vector<std::string> w;
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, prTipo, prOwner ? prOwner : FDono.get(), cSessao, FEmp,
                                                   std::nullopt, std::nullopt, prTroca);
    for (const auto& s : w) {
      std::string t = s;
      while (!t.empty() && (t.back() == ' ' || t.back() == ';')) t.pop_back();
      try {
        Exec(t);
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
    }
    return w;
  }
  std::string Cab(const std::string& prColuna, int prChave) {
    return Texto("select " + prColuna + " from TMP_OKA_EMP_TMOVENT_TEMP where BDSESSAO = 77 and BDCHAVE = " +
                 std::to_string(prChave));
  }
};

TEST_F(ContabilizacaoTempFixture, CopiaCabecalhoValorPrimeiraOrdemERateio) {
  // 10: two accountable items and one not; 20: nothing accountable; 30: first accountable item
  // not above the withheld total; 40: first accountable item of an SCP; 50: not selected.
  Entrada(10);
  Item(10, 1, 1910, "5");
  Item(10, 2, 1102, "100");
  Item(10, 3, 1102, "50");
  Entrada(20);
  Item(20, 1, 1910, "70");
  Item(20, 2, 1910, "30");
  Entrada(30);
  Item(30, 1, 1102, "40");
  Exec("INSERT INTO OKA_EMP_TMOVENTRET (BDCODEMP, BDCHAVE, BDVLRPIS, BDVLRIR) VALUES (1, 30, 10, 20)");
  Exec("INSERT INTO OKA_EMP_TMOVENTDED (BDCODEMP, BDCHAVE, BDRETINSS) VALUES (1, 30, 10)");
  Entrada(40);
  Item(40, 1, 1102, "500", "9");
  Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (1, 50)");
  Item(50, 1, 1102, "1");
  Copia("ent");

  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENT_TEMP where BDSESSAO = 77"), 4);
  EXPECT_EQ(Cab("BDVALORNOTA", 10), "150");
  EXPECT_EQ(Cab("BDPRIMEIRAORDEM", 10), "2");
  EXPECT_EQ(Cab("BDRATEIARET", 10), "FALSE");
  EXPECT_EQ(Cab("BDEDITCHAVE", 10), "10");
  // Nothing accountable: null value and order, not apportioned, every item copied.
  EXPECT_EQ(Cab("BDVALORNOTA", 20), "<null>");
  EXPECT_EQ(Cab("BDPRIMEIRAORDEM", 20), "<null>");
  EXPECT_EQ(Cab("BDRATEIARET", 20), "FALSE");
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77 and BDCHAVE = 20"), 2);
  EXPECT_EQ(Cab("BDRATEIARET", 30), "TRUE");
  EXPECT_EQ(Cab("BDRATEIARET", 40), "TRUE");
  // One deduction and one withholding row per copied header, zeros where nothing was stored.
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENTDED_TEMP where BDSESSAO = 77"), 4);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENTRET_TEMP where BDSESSAO = 77"), 4);
  EXPECT_EQ(Texto("select BDVLRPIS from TMP_OKA_EMP_TMOVENTRET_TEMP where BDSESSAO = 77 and BDCHAVE = 10"), "0");
  // A second copy of the same session replaces the first.
  Copia("ENT");
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENT_TEMP where BDSESSAO = 77"), 4);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77"), 7);
}

TEST_F(ContabilizacaoTempFixture, NaturezaTrocadaContaNoValorEViajaNoItem) {
  Entrada(10);
  Item(10, 1, 1910, "70");
  Item(10, 2, 1102, "30");
  Exec("INSERT INTO TMP_OKA_EMP_TMOVTROCA_CFOP (BDCODEMP, BDCHAVE, BDCODNATDE, BDCODNATPARA) VALUES (1, 10, 1910, 1949)");
  Copia("ENT");
  EXPECT_EQ(Cab("BDVALORNOTA", 10), "100");
  EXPECT_EQ(Cab("BDPRIMEIRAORDEM", 10), "1");
  EXPECT_EQ(Texto("select BDCODNAT from TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77 and BDORDEM = 1"), "1949");
  EXPECT_EQ(Texto("select BDCODNAT from TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77 and BDORDEM = 2"), "1102");
}

TEST_F(ContabilizacaoTempFixture, ReContabilizacaoDeItensDeixaForaItemRateado) {
  Entrada(10);
  Item(10, 1, 1102, "70");
  Item(10, 2, 1102, "30");
  Exec("INSERT INTO OKA_EMP_TMOVRATENT (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMRAT, BDVALOR) VALUES (1, 10, 2, 1, 30)");
  TProcessoRecontabilizaItemFalso_CT wProcesso(nullptr);
  Copia("ENT", &wProcesso);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENT_TEMP where BDSESSAO = 77"), 1);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77"), 1);
  EXPECT_EQ(Texto("select BDORDEM from TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77"), "1");
  // Any other owner copies both.
  Copia("ENT");
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77"), 2);
}

TEST_F(ContabilizacaoTempFixture, FunruralDoPlanoPrevaleceETrocasDeCondicaoTipadas) {
  Entrada(10);
  Entrada(20);
  Exec("UPDATE OKA_EMP_TMOVENT SET BDCONDPGTO = 2, BDCODEMPREENDIMENTO = 5 WHERE BDCHAVE = 20");
  Exec("INSERT INTO OKA_EMP_TMOVENT (BDCODEMP, BDCHAVE) VALUES (1, 30)");
  for (int k : {10, 20, 30})
    Exec("INSERT INTO OKA_EMP_TMOVENTFUNRURAL (BDCODEMP, BDCHAVE, BDVLRFUNRURAL) VALUES (1, " + std::to_string(k) +
         ", " + std::to_string(k / 10) + ")");
  const std::vector<std::string> wAntes{
      "insert into TMP_OKA_TMOVENTFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRFUNRURAL) select 77, "
      "rural.BDCODEMP, rural.BDCHAVE, 99 from OKA_EMP_TMOVENTFUNRURAL rural where rural.BDCHAVE <> 20 /*WhereAux*/",
      "insert into TMP_OKA_TMOVENTFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE) values (77, 1, 40)"};
  std::vector<std::string> w;
  TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", FDono.get(), cSessao, FEmp, TTrocaCodigoTemp{0, 1},
                                                 TTrocaCodigoTemp{5, 6}, nullptr, &wAntes);
  for (auto s : w) {
    while (!s.empty() && (s.back() == ' ' || s.back() == ';')) s.pop_back();
    Exec(s);
  }
  // The plan's row of 10 wins, 20 comes from its stored row, 30 is not selected, the line without
  // the marker is not taken.
  EXPECT_EQ(Conta("TMP_OKA_TMOVENTFUNRURAL_TEMP where BDSESSAO = 77"), 2);
  EXPECT_EQ(Texto("select BDVLRFUNRURAL from TMP_OKA_TMOVENTFUNRURAL_TEMP where BDSESSAO = 77 and BDCHAVE = 10"), "99");
  EXPECT_EQ(Texto("select BDVLRFUNRURAL from TMP_OKA_TMOVENTFUNRURAL_TEMP where BDSESSAO = 77 and BDCHAVE = 20"), "2");
  // Condition 0 becomes 1 and any other stays; development 5 becomes 6.
  EXPECT_EQ(Cab("BDCONDPGTO", 10), "1");
  EXPECT_EQ(Cab("BDCONDPGTO", 20), "2");
  EXPECT_EQ(Cab("BDCODEMPREENDIMENTO", 10), "<null>");
  EXPECT_EQ(Cab("BDCODEMPREENDIMENTO", 20), "6");
}

TEST_F(ContabilizacaoTempFixture, TotalMvaIvaDaEntradaEmCadaItemPorEstado) {
  Entrada(10);
  Item(10, 1, 1102, "70");
  Item(10, 2, 1910, "30");
  Exec("INSERT INTO OKA_EMP_TMOVMVASC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMMVA, BDICMSNR) VALUES (1, 10, 1, 1, 3)");
  Exec("INSERT INTO OKA_EMP_TMOVMVASC (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMMVA, BDICMSNR) VALUES (1, 10, 2, 1, 4)");
  Exec("INSERT INTO OKA_EMP_TMOVENTMVA (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMMVA, BDVLRIMPRET) VALUES (1, 10, 1, 1, 11)");
  Exec("INSERT INTO OKA_EMP_TMOVENT_IVA (BDCODEMP, BDCHAVE, BDORDEM, BDORDEMIVA, BDICMSRECOLHER) VALUES (1, 10, 2, 1, 8)");
  struct Caso {
    int UF;
    const char* Esperado;  // on both items; "" = no column written
  };
  for (const Caso& c : {Caso{23, "7"}, Caso{24, "7"}, Caso{11, "11"}, Caso{26, "8"}, Caso{19, ""}}) {
    Exec("UPDATE TEMPRESAS SET BDCODUF = " + std::to_string(c.UF) + " WHERE BDCODEMP = 1");
    std::vector<std::string> w;
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "ENT", FDono.get(), cSessao, FEmp);
    std::string wTudo;
    for (const auto& l : w) wTudo += l;
    EXPECT_EQ(wTudo.find("BDMVAIVA") != std::string::npos, *c.Esperado != '\0') << c.UF;
    Copia("ENT");
    for (int o : {1, 2})
      EXPECT_EQ(Texto("select BDMVAIVA from TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77 and BDORDEM = " +
                      std::to_string(o)),
                *c.Esperado ? std::string(c.Esperado) : "<null>")
          << c.UF << " " << o;
  }
  // Exits never carry it.
  std::vector<std::string> w;
  TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, "SAI", FDono.get(), cSessao, FEmp);
  for (const auto& l : w) EXPECT_EQ(l.find("BDMVAIVA"), std::string::npos);
}

TEST_F(ContabilizacaoTempFixture, TiposSemTabelasEDesconhecidos) {
  std::vector<std::string> w;
  for (const char* t : {"", "F100"}) {
    TContabilizacaoTemp::GetInsertsLancamentosTEMP(w, t, FDono.get(), cSessao, FEmp);
    EXPECT_TRUE(w.empty()) << t;
  }
  // Services: no Funrural, cost-centre, apportionment, DIFAL, anticipation or SPED statements; the
  // rural-producer copy is there. Every statement runs.
  const auto s = Copia("SER");
  std::string wTudo;
  for (const auto& l : s) wTudo += l + "\n";
  for (const char* x : {"FUNRURAL", "TMOVCC", "TMOVRAT", "DIFALIQ", "DIFPR", "ANTIMP", "TC100", "TC500", "TD100", "TD500"})
    EXPECT_EQ(wTudo.find(x), std::string::npos) << x;
  EXPECT_NE(wTudo.find("TMP_OKA_EMP_TMOVSERPR_TEMP"), std::string::npos);
  Copia("SAI");
}

TEST_F(ContabilizacaoTempFixture, LinhasDoPlanoReescritasParaASessao) {
  struct Caso {
    const char* Linha;
    const char* Esperado;
  };
  const Caso wCasos[] = {
      {"update OKA_EMP_TMOVENTITENS set BDCODNAT = 1949 where BDCODNAT = 1102 or BDCODNAT = 1910;",
       "UPDATE TMP_OKA_EMP_TMOVENTITENS_TEMP set BDCODNAT = 1949 WHERE (BDCODNAT = 1102 or BDCODNAT = 1910) AND "
       "BDSESSAO = 77"},
      {"UPDATE OKA_EMP_TMOVENT set BDCONDPGTO = 1",
       "UPDATE TMP_OKA_EMP_TMOVENT_TEMP set BDCONDPGTO = 1 WHERE BDSESSAO = 77"},
      {"update OKA_EMP_TMOVENTITENS i set BDVLRPIS = 0 where exists (select 1 from OKA_EMP_TMOVENT m where "
       "m.BDCHAVE = i.BDCHAVE)",
       "UPDATE TMP_OKA_EMP_TMOVENTITENS_TEMP i set BDVLRPIS = 0 WHERE (exists (select 1 from (SELECT * FROM "
       "TMP_OKA_EMP_TMOVENT_TEMP  WHERE BDSESSAO = 77)m where m.BDCHAVE = i.BDCHAVE)) AND BDSESSAO = 77"},
      {"update OKA_EMP_TMOVSAIITENS set BDCODNAT = 5102", ""},
      {"update TEMPRESAS set BDNOMEMP = 'x'", ""},
      {"MERGE INTO OKA_EMP_TMOVENTRET r using X on (1 = 1)",
       "MERGE INTO TMP_OKA_EMP_TMOVENTRET_TEMP r using X ON ((1 = 1)) AND r.BDSESSAO = 77"},
      // The join condition is kept whole: an OR in it cannot reach another session's rows.
      {"merge into OKA_EMP_TMOVPROENT mov using (select lan.bdcodemp, lan.bdchave from OKA_EMP_TMOVENT  lan) lan on "
       "lan.bdcodemp = mov.bdcodemp and lan.bdchave = mov.bdchave or mov.bdordem = 1 when matched then update set "
       "mov.bdaliqpis = 1.65",
       "MERGE INTO TMP_OKA_EMP_TMOVPROENT_TEMP mov using (select lan.bdcodemp, lan.bdchave from (SELECT * FROM "
       "TMP_OKA_EMP_TMOVENT_TEMP  WHERE BDSESSAO = 77) lan) lan ON (lan.bdcodemp = mov.bdcodemp and lan.bdchave = "
       "mov.bdchave or mov.bdordem = 1) AND mov.BDSESSAO = 77 when matched then update set mov.bdaliqpis = 1.65"},
      // Without an alias the target table itself; "AS" is no alias.
      {"MERGE INTO OKA_EMP_TMOVENTITENS using (select 1 from rdb$database) x on (x.a = 'on') when matched then "
       "update set BDVLRPIS = 0",
       "MERGE INTO TMP_OKA_EMP_TMOVENTITENS_TEMP using (select 1 from rdb$database) x ON ((x.a = 'on')) AND "
       "TMP_OKA_EMP_TMOVENTITENS_TEMP.BDSESSAO = 77 when matched then update set BDVLRPIS = 0"},
      {"MERGE INTO OKA_EMP_TMOVENTITENS AS i using X on i.A = X.A when matched then update set BDVLRPIS = 0",
       "MERGE INTO TMP_OKA_EMP_TMOVENTITENS_TEMP AS i using X ON (i.A = X.A) AND i.BDSESSAO = 77 when matched then "
       "update set BDVLRPIS = 0"},
      {"  INSERT INTO TMP_X (A) VALUES (1)", "INSERT INTO TMP_X (A) VALUES (1)"},
      {"EXECUTE PROCEDURE SP_X(1)", "EXECUTE PROCEDURE SP_X(1)"},
      {"insert into OKA_EMP_TMOVENT (BDCHAVE) values (1)", ""},
      // The item lines' block: each recorded line updated by its key, in the session's copy.
      {"execute block as declare e integer; declare c integer; declare o integer; begin for select BDCODEMP, "
       "BDCHAVE, BDORDEM from TMP_OKA_TPLANOTROCA_ITENS where BDCHAVETROCA = 2 into :e, :c, :o do update "
       "OKA_EMP_TMOVENTITENS item set item.BDVLRPIS = 0 where item.BDCODEMP = :e and item.BDCHAVE = :c and "
       "item.BDORDEM = :o and (not exists(select bdchave from OKA_EMP_TMOVPROENT pro where pro.bdchave = "
       "item.bdchave)); end",
       "execute block as declare e integer; declare c integer; declare o integer; begin for select BDCODEMP, "
       "BDCHAVE, BDORDEM from TMP_OKA_TPLANOTROCA_ITENS where BDCHAVETROCA = 2 into :e, :c, :o do UPDATE "
       "TMP_OKA_EMP_TMOVENTITENS_TEMP item set item.BDVLRPIS = 0 WHERE (item.BDCODEMP = :e and item.BDCHAVE = :c "
       "and item.BDORDEM = :o and (not exists(select bdchave from (SELECT * FROM TMP_OKA_EMP_TMOVPROENT_TEMP WHERE "
       "BDSESSAO = 77)pro where pro.bdchave = item.bdchave))) AND BDSESSAO = 77; end"},
      // A block updating a table without a session copy is left out, not run on the stored rows.
      {"execute block as declare e integer; begin for select BDCODEMP from TMP_X into :e do update "
       "OKA_EMP_TMOVSAIITENS set BDCODNAT = 5102 where BDCODEMP = :e; end",
       ""},
      {"execute block as begin insert into TMP_X (A) values (1); end",
       "execute block as begin insert into TMP_X (A) values (1); end"},
  };
  for (const auto& c : wCasos)
    EXPECT_EQ(TContabilizacaoTemp::ReescreveLinhaPlano(c.Linha, "ENT", cSessao), c.Esperado) << c.Linha;
  // The run's M220/M620 adjustments are not replayed.
  EXPECT_EQ(TContabilizacaoTemp::ReescreveLinhaPlano("insert into TMP_OKA_EMP_TAJU220620_TEMP (A) values (1)", "ENT",
                                                     cSessao),
            "");
}

TEST_F(ContabilizacaoTempFixture, UpdateDoPlanoNaoAlcancaOutraSessao) {
  Entrada(10);
  Item(10, 1, 1102, "70");
  Exec("INSERT INTO TMP_OKA_EMP_TMOVENTITENS_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDORDEM, BDCODNAT) VALUES (5, 1, 10, 1, "
       "'1102')");
  const std::vector<std::string> wTroca{
      "update OKA_EMP_TMOVENTITENS set BDCODNAT = 1949 where BDCODNAT = 1102 or BDCODNAT = 1910;",
      "insert into TMP_OKA_EMP_TAJU220620_TEMP (A) values (1)",
      "update OKA_EMP_TMOVENTITENS set BDCODNAT = 1 where 1 = 1"};
  const auto s = Copia("ENT", nullptr, &wTroca);
  // The plan's statements after its M220/M620 adjustments are replayed too; the adjustments are not.
  ASSERT_GE(s.size(), 2u);
  EXPECT_EQ(s[s.size() - 2], "UPDATE TMP_OKA_EMP_TMOVENTITENS_TEMP set BDCODNAT = 1949 WHERE (BDCODNAT = 1102 or "
                             "BDCODNAT = 1910) AND BDSESSAO = 77");
  EXPECT_EQ(s.back(), "UPDATE TMP_OKA_EMP_TMOVENTITENS_TEMP set BDCODNAT = 1 WHERE (1 = 1) AND BDSESSAO = 77");
  for (const auto& l : s) EXPECT_EQ(UpperCase(l).find("TAJU220620"), std::string::npos) << l;
  EXPECT_EQ(Texto("select BDCODNAT from TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 77"), "1");
  EXPECT_EQ(Texto("select BDCODNAT from TMP_OKA_EMP_TMOVENTITENS_TEMP where BDSESSAO = 5"), "1102");
}

TEST_F(ContabilizacaoTempFixture, ValidacaoDeServicosSoComita) {
  TInconsistencias_KVT wIncon(nullptr);
  std::vector<std::string> w;
  TContabilizacaoTemp::ValidaContasTemp(w, "ENT", FDono.get(), cSessao, FEmp, &wIncon, 0, false);
  EXPECT_TRUE(w.empty());
  w = {"INSERT INTO TMP_OKA_EMP_TMOVTROCA_ONLINE (BDCODEMP, BDCHAVE) VALUES (1, 99)"};
  TContabilizacaoTemp::ValidaContasTemp(w, "SER", FDono.get(), cSessao, FEmp, &wIncon, 0, false);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[1], "COMMIT WORK;");
  EXPECT_EQ(wIncon.CountErros(), 0);
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVTROCA_ONLINE"), 1);
  w = {"INSERT INTO NAO_EXISTE (A) VALUES (1)"};
  TContabilizacaoTemp::ValidaContasTemp(w, "ser", FDono.get(), cSessao, FEmp, &wIncon, 0, true);
  EXPECT_EQ(w.size(), 1u);
  EXPECT_EQ(wIncon.CountErros(), 1);
}

TEST_F(ContabilizacaoTempFixture, ValidacaoDeEntradasChamaOsProcedimentosComOPlano) {
  Exec("UPDATE TEMPRESAS SET BDCODENQFED = 3, BDCODCONFIRLP = 4, BDCODCONFDIMESC = 5, BDFORMATRIBUTACAO = 6 WHERE "
       "BDCODEMP = 1");
  Exec("INSERT INTO OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) VALUES (1, 202401, 12)");
  Exec("INSERT INTO OKA_INCON_TMOVENT (BDSESSAO, BDCODEMP, BDCHAVE, BDTIPOINCON) VALUES (77, 1, 10, 1)");
  Entrada(10);
  TInconsistencias_KVT wIncon(nullptr);
  std::vector<std::string> w;
  Copia("ENT");
  w = {"DELETE FROM TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = 77 AND BDCHAVE = (SELECT A FROM NAO_EXISTE)"};
  TContabilizacaoTemp::ValidaContasTemp(w, "ENT", FDono.get(), cSessao, FEmp, &wIncon, 0, true);
  ASSERT_EQ(w.size(), 5u);
  EXPECT_EQ(w[1], "EXECUTE PROCEDURE SP_INSERE_COMPLEMENTO_HIST (12, 77, 'ENT');");
  EXPECT_EQ(w[2], "EXECUTE PROCEDURE SP_VALIDA_CRIA_PRE_CONTABILIZACAO (77, 12, 3, 4, 'ENT', 5, 6);");
  // The Funrural and INSS families only when a header of the session holds such a value.
  EXPECT_EQ(w[3], "EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM TMP_PRECONTAB_CAB_TEMP C WHERE C.BDSESSAO = 77 AND "
                  "(COALESCE(C.BDFUNRURAL, 0) <> 0 OR COALESCE(C.BDROYALTIES, 0) <> 0))) THEN EXECUTE PROCEDURE "
                  "SP_LANCA_FUNRURAL(77, 'ENT'); END;");
  EXPECT_EQ(w[4], "EXECUTE BLOCK AS BEGIN IF (EXISTS (SELECT 1 FROM TMP_PRECONTAB_CAB_TEMP C WHERE C.BDSESSAO = 77 AND "
                  "(COALESCE(C.BDRETINSS, 0) <> 0 OR COALESCE(C.BDAPOS15, 0) <> 0 OR COALESCE(C.BDAPOS20, 0) <> 0 OR "
                  "COALESCE(C.BDAPOS25, 0) <> 0))) THEN EXECUTE PROCEDURE SP_LANCA_NFCONT_INSS_ENT_SER(77, 'ENT'); END;");
  // A statement of the script fails: the run fails whole (nothing is deleted), its error comes
  // first, then the inconsistency the database holds for the session.
  EXPECT_EQ(Conta("TMP_OKA_EMP_TMOVENT_TEMP WHERE BDSESSAO = 77"), 1);
  EXPECT_EQ(wIncon.CountErros(), 2);
  // A new plan replaces the company's; exits take no Funrural or INSS-note procedures.
  w = {"DELETE FROM TMP_OKA_EMP_TMOVSAI_TEMP WHERE BDSESSAO = 77"};
  TContabilizacaoTemp::ValidaContasTemp(w, "SAI", FDono.get(), cSessao, FEmp, &wIncon, 40, false);
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[2], "EXECUTE PROCEDURE SP_VALIDA_CRIA_PRE_CONTABILIZACAO (77, 40, 3, 4, 'SAI', 5, 6);");
  EXPECT_EQ(w[3], "COMMIT WORK;");
}

TEST_F(ContabilizacaoTempFixture, ReservasDeChavesPorScpEMatriz) {
  auto Pre = [&](int prEmp, int prChave, const std::string& prScp) {
    Exec("INSERT INTO TMP_TLANC_CONTABILIZACAO_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDCODEMPSCP, BDVALOR) VALUES (77, " +
         std::to_string(prEmp) + ", " + std::to_string(prChave) + ", " + prScp + ", 1)");
  };
  // The branch 2: own rows of two entries (three postings), SCP 9 with one entry of two postings,
  // SCP 8 with one posting.
  FEmp->SetValor(2);
  Pre(2, 10, "NULL");
  Pre(2, 10, "0");
  Pre(2, 11, "NULL");
  Pre(2, 12, "9");
  Pre(2, 12, "9");
  Pre(2, 13, "8");
  std::vector<std::string> w;
  TContabilizacaoTemp::ExecutaContabilizacaoTemp(w, "SAI", FDono.get(), cSessao, FEmp);
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[3].rfind("EXECUTE PROCEDURE SP_CONTABILIZAR_LANCAMENTO(77, ", 0), 0u);
  EXPECT_NE(w[3].find(", 'SAI');"), std::string::npos);
  // One reservation per books: the company's own (three postings of two entries), each SCP's.
  for (size_t i = 0; i < 3; ++i) Exec(w[i].substr(0, w[i].size() - 1));
  auto Reserva = [&](int prLivro) {
    const auto l = FBanco.Conexao().ConsultaSQL(
        "select BDCHAVECONT, BDTRANSACAO, BDQTDCHAVES from TMP_TLANC_CONTAB_CODEMPSCP_TEMP where BDSESSAO = 77 and "
        "BDCODEMPSCP = " + std::to_string(prLivro));
    EXPECT_EQ(l.size(), 1u) << prLivro;
    return l.empty() ? std::vector<int64_t>{0, 0, 0}
                     : std::vector<int64_t>{l[0][0].AsInt64Def(), l[0][1].AsInt64Def(), l[0][2].AsInt64Def()};
  };
  EXPECT_EQ(Reserva(2)[2], 3);
  EXPECT_EQ(Reserva(8)[2], 1);
  EXPECT_EQ(Reserva(9)[2], 2);
  EXPECT_EQ(TControleChavesTLAN::GetBlocos(2).size(), 1u);
  EXPECT_EQ(TControleChavesTLAN::GetBlocos(2)[0].second, 3);
  EXPECT_EQ(TControleChavesTLAN::GetBlocos(2)[0].first + 2, Reserva(2)[0]);
  EXPECT_EQ(TControleChavesTLAN::GetBlocos(9)[0].second, 2);
  EXPECT_EQ(TControleChavesTLAN::GetBlocos(1).size(), 0u);
  // A second reservation of the same session starts after the first blocks: transactions come from
  // one sequence.
  const int64_t wUltimaTransacao = std::max({Reserva(2)[1], Reserva(8)[1], Reserva(9)[1]});
  std::vector<std::string> w2;
  FEmp->SetValor(1);
  Exec("DELETE FROM TMP_TLANC_CONTABILIZACAO_TEMP");
  Exec("DELETE FROM TMP_TLANC_CONTAB_CODEMPSCP_TEMP");
  Pre(1, 20, "NULL");
  TContabilizacaoTemp::ExecutaContabilizacaoTemp(w2, "SAI", FDono.get(), cSessao, FEmp);
  ASSERT_EQ(w2.size(), 2u);
  Exec(w2[0].substr(0, w2[0].size() - 1));
  EXPECT_EQ(Reserva(1)[1], wUltimaTransacao + 1);
}

TEST_F(ContabilizacaoTempFixture, FolhaDeSaidasSoParaProdutorRuralPessoaFisica) {
  Exec("UPDATE TEMPRESAS SET BDCODCLATRI = 21, BDTIPOCAEPF = 2, BDCODNATJUR = '4120' WHERE BDCODEMP = 1");
  Exec("INSERT INTO TMP_OKA_TMOVSAIFUNRURAL_TEMP (BDSESSAO, BDCODEMP, BDCHAVE, BDVLRFUNRURAL) VALUES (77, 1, 10, 5)");
  std::vector<std::string> w;
  TContabilizacaoTemp::ExecutaContabilizacaoTemp(w, "SAI", FDono.get(), cSessao, FEmp);
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[1].rfind("EXECUTE PROCEDURE SP_GRAVANFPRODRURAL(77, ", 0), 0u);
  Exec("UPDATE TEMPRESAS SET BDCODNATJUR = '2062' WHERE BDCODEMP = 1");
  w.clear();
  TContabilizacaoTemp::ExecutaContabilizacaoTemp(w, "SAI", FDono.get(), cSessao, FEmp);
  EXPECT_EQ(w.size(), 1u);
}

}  // namespace
