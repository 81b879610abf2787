// The Minas Gerais DAPI worksheet as the host runs it: a company's plan evaluated over entries and exits
// saved through their managers (header, value rows of the main pass, per-nature rows of the quadros of
// types 116 and 149), the automatic 070 occurrences made from the adjustments of incoming NF-e and tied
// to the worksheet, the participants of occurrences without city; a second run and a second company.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/headers/uLancamentoSaidaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uLancamentoItemSaidaDB.h"
#include "export/estaduais/uOKA_EMP_TGIAMGGERDBMGR.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace DapiTest_ {

// An item of a fixture document: nature, accounting value, ICMS base and tax.
struct TItemDapi {
  int Natureza;
  const char* Valor;
  const char* Base = "0";
  const char* ICMS = "0";
};

// How a fixture entry comes: model, series, situation.
struct TNotaDapi {
  int Modelo = 55;
  const char* Serie = "1";
  int Situacao = 0;
};

}  // namespace DapiTest_

using namespace DapiTest_;

class Dapi : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FResp;
  std::unique_ptr<TInstalaRespondedor> FInst;
  TInconsistencias_KVT* FLista = nullptr;
  int FChave = 0;

  TConexaoBanco& Con() { return FBanco.Conexao(); }
  void SQL(const std::string& s) { Con().ExecSQL(s); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }
  Currency Valor(const std::string& s) { return Con().ValorSQL(s).AsCurrency(); }

  void SetUp() override {
    FInst = std::make_unique<TInstalaRespondedor>(FResp);
    FLista = new TInconsistencias_KVT(FDono.get());
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3106200, 'Belo Horizonte', 11)");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', 26)");
    // Companies 12 and 13 in Belo Horizonte, 14 in São Paulo; all with the MG plan 1.
    for (int e : {12, 13, 14}) {
      TTextoSQL w("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDIEEMP, BDCODCID) values (");
      w << e << ", ";
      w.Literal("Comércio " + std::to_string(e));
      w << ", '12.345.678/0001-95', '0623079040081', " << (e == 14 ? 3550308 : 3106200) << ")";
      SQL(w.Texto());
      TTextoSQL p("insert into OKA_BASE_TEMPPARESTMG (BDCODEMP, BDREFEMP, BDCODCONFGIAMG) values (");
      p << e << ", 202401, 1)";
      SQL(p.Texto());
    }
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (501, 'Cliente MG', "
        "'22.333.444/0001-90', '0623079040081', 3106200)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (504, 'Fornecedor SP', "
        "'55.666.777/0001-63', '111.222.333.444', 3550308)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER) values (505, 'Produtor sem cidade', "
        "'33.444.555/0001-81', 'ISENTO')");
    // The plan: the per-nature quadros of entries (type 116) and exits (type 149) and a quadro of the
    // main pass with a total, a field valid only from the period's second day and a field reference.
    SQL("insert into OKA_ESTADOS_TCONFGIAMG (BDCODCONF, BDDESCGIAMG) values (1, 'DAPI')");
    SQL("insert into OKA_ESTADOS_TCONFGIAMGQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values "
        "(2, 'Entradas', '01.01', 1, 116)");
    SQL("insert into OKA_ESTADOS_TCONFGIAMGQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values "
        "(35, 'Saídas', '01.02', 1, 149)");
    SQL("insert into OKA_ESTADOS_TCONFGIAMGQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values "
        "(10, 'Apuração', '02.01', 1, 4)");
    Formula(2, 1, "NATENT('BDVLRCONTAB')");
    Formula(2, 3, "NATENT('BDVLRICMS')");
    Formula(35, 1, "NATSAI('BDVLRCONTAB')");
    Formula(35, 3, "NATSAI('BDVLRICMS')");
    Formula(10, 1, "VCS(5102)");
    Formula(10, 2, "[1] * 2");
    Formula(10, 3, "[1] * 3", "2024-03-02");
  }
  void TearDown() override {
    EXPECT_TRUE(teste::LivrosConferem(Con()));
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  void Formula(int prQuadro, int prCampo, const std::string& prFormula, const char* prInicio = nullptr) {
    TTextoSQL w(
        "insert into OKA_ESTADOS_TCONFGIAMGFORM (BDCODCONF, BDCODQUADRO, BDNUMCAMPO, BDNUMITEM, BDDESCFORM, BDFORMULA, "
        "BDINIVALIDADE) values (1, ");
    w << prQuadro << ", " << prCampo << ", " << prCampo << ", 'campo', ";
    w.Literal(prFormula);
    w << ", ";
    if (prInicio)
      w.Literal(prInicio);
    else
      w << "null";
    w << ")";
    SQL(w.Texto());
  }

  // A document of company prEmp saved through its managers, with its items; answers its key.
  int Nota(bool prSaida, int prEmp, int prRef, int prParticipante, const std::vector<TItemDapi>& prItens,
           TNotaDapi prNota = {}) {
    const int wChave = ++FChave;
    TLancamentoPadraoMGR* H = prSaida ? static_cast<TLancamentoPadraoMGR*>(TLancamentoSaidaMGR::CreateMgr(FDono.get(), true))
                                      : TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(prEmp);
    H->FN("BDCHAVE").SetAsInteger(wChave);
    H->FN("BDCODTER").SetAsInteger(prParticipante);
    H->FN("BDNUMDOCINI").SetAsInteger(1000 + wChave);
    H->FN("BDNUMDOCFIM").SetAsInteger(1000 + wChave);
    H->FN("BDMODELO").SetAsInteger(prNota.Modelo);
    H->FN("BDSERIE").SetAsString(prNota.Serie);
    H->FN("BDCODSITNF").SetAsInteger(prNota.Situacao);
    H->FN("BDREFLAN").SetAsInteger(prRef);
    const TDateTime wData = EncodeDate(prRef / 100, prRef % 100, 5);
    H->FN("BDDATAEMISSAO").SetAsDateTime(wData);
    if (!prSaida) H->FN("BDDATAENTRADAENT").SetAsDateTime(wData);
    H->Post();
    TDAOFactory* I = prSaida ? static_cast<TDAOFactory*>(TLancamentoItemSaidaMGR::CreateMgr(H, true))
                             : TLancamentoItemEntradaMGR::CreateMgr(H, true);
    TTextoSQL s("select * from ");
    s.Identificador(prSaida ? "OKA_EMP_TMOVSAIITENS" : "OKA_EMP_TMOVENTITENS") << " where BDCODEMP = " << prEmp
                                                                              << " and BDCHAVE = " << wChave;
    I->CommandText(s.Texto());
    int wOrdem = 0;
    for (const TItemDapi& i : prItens) {
      I->Append();
      I->FN("BDCODEMP").SetAsInteger(prEmp);
      I->FN("BDCHAVE").SetAsInteger(wChave);
      I->FN("BDORDEM").SetAsInteger(++wOrdem);
      I->FN("BDCODNAT").SetAsInteger(i.Natureza);
      I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse(i.Valor));
      I->FN("BDBASEICMS").SetAsCurrency(Currency::Parse(i.Base));
      I->FN("BDVLRICMS").SetAsCurrency(Currency::Parse(i.ICMS));
      I->Post();
    }
    return wChave;
  }
  // The adjustments of an incoming entry: one observation, one C197 per (code, ICMS).
  void Ajustes(int prEmp, int prChave, const std::vector<std::pair<int, const char*>>& prAjustes) {
    const std::string E = std::to_string(prEmp), K = std::to_string(prChave);
    SQL("insert into OKA_EMP_TC195ENT (BDCODEMP, BDCHAVE, BDORDEM, BDCODOBS) values (" + E + ", " + K + ", 1, 1)");
    int wOrdem = 0;
    for (const auto& a : prAjustes)
      SQL("insert into OKA_EMP_TC197ENT (BDCODEMP, BDCHAVE, BDORDEMOBS, BDORDEMOUTOBR, BDCODAJU, BDVLRICMS) values (" +
          E + ", " + K + ", 1, " + std::to_string(++wOrdem) + ", " + std::to_string(a.first) + ", " + a.second + ")");
  }

  void MovimentoPadrao(int prEmp = 12, int prRef = 202403) {
    Nota(true, prEmp, prRef, 501, {{5102000, "1000.00", "1000.00", "180.00"}, {5405000, "500.00"}});
    Nota(true, prEmp, prRef, 501, {{5102000, "2500.00", "2500.00", "450.00"}});
    Nota(false, prEmp, prRef, 504, {{2102000, "4000.00", "4000.00", "280.00"}});
  }

  void Apura(std::vector<int> prEmpresas, int prRefIni, int prRefFim, bool prRetificadora = false) {
    auto* w = TOKA_EMP_TGIAMGGERMGR::CreateMgr(FDono.get(), true);
    w->SetEmpresas(prEmpresas);
    w->SetRefIni(prRefIni);
    w->SetRefFim(prRefFim);
    w->SetPerApu(taMensal);
    w->SetInconsistencia(FLista);
    auto* r = new TCheckBox(FDono.get());
    r->SetChecked(prRetificadora);
    w->SetRetificadora(r);
    w->Execute(FDono.get());
  }
  std::vector<std::string> Avisos() {
    std::vector<std::string> w;
    for (int i = 0; i < FLista->Count(); ++i) w.push_back(FLista->Items(i).FMensagem);
    return w;
  }
  void Ajustes070() {
    SQL("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) values (9701, 'MG10000013')");
    SQL("insert into OKA_BASE_TTABCODAJU (BDCODAJU, BDCODAJUPAD) values (9702, 'MG10000099')");
  }
};

TEST_F(Dapi, TheWorksheetEvaluatesTheMainPassWithoutTheNatureQuadrosAndOnlyTheFormulasInForce) {
  MovimentoPadrao();
  Apura({12}, 202403, 202403, true);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGER where BDCODEMP = 12 and BDCODPERIODO = 7 and BDREFERENCIA = "
                "202403 and BDCODCONF = 1 and BDRETIFICADORA = 'TRUE'"),
            1);
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAMGGERREG where BDCODEMP = 12 and BDCODQUADRO = 10 and BDNUMCAMPO = 1"),
            Currency::Parse("3500"));
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAMGGERREG where BDCODEMP = 12 and BDCODQUADRO = 10 and BDNUMCAMPO = 2"),
            Currency::Parse("7000"));
  // The field valid from the period's second day and the nature quadros are not in the main pass.
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGERREG where BDCODEMP = 12"), 2);
  // Per nature: quadros 2 and 35 only, the CFOP of each row.
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAMGGERNAT where BDCODEMP = 12 and BDCODNAT = 5102000 and "
                  "BDCODQUADRO = 35 and BDNUMCAMPO = 3 and BDPREFIXONAT = 5102"),
            Currency::Parse("630"));
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIAMGGERNAT where BDCODEMP = 12 and BDCODNAT = 2102000 and "
                  "BDCODQUADRO = 2 and BDNUMCAMPO = 1"),
            Currency::Parse("4000"));
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGERNAT where BDCODEMP = 12 and BDCODQUADRO not in (2, 35)"), 0);
  const long long wNat = Num("select count(*) from OKA_EMP_TGIAMGGERNAT where BDCODEMP = 12");
  EXPECT_EQ(wNat, 6);

  // A second run replaces the first; a second company has its own rows.
  MovimentoPadrao(13);
  Apura({12, 13}, 202403, 202403);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGER where BDCODEMP = 12 and BDRETIFICADORA = 'FALSE'"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGERREG where BDCODEMP = 12"), 2);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGERNAT where BDCODEMP = 12"), wNat);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGERNAT where BDCODEMP = 13"), wNat);
  // Deleting the worksheet takes its rows.
  SQL("delete from OKA_EMP_TGIAMGGER where BDCODEMP = 12");
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGERREG where BDCODEMP = 12"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGERNAT where BDCODEMP = 12"), 0);
}

TEST_F(Dapi, TheAutomaticOccurrencesSumTheAdjustmentsOfADocumentAndARerunReplacesThem) {
  Ajustes070();
  MovimentoPadrao();
  // Two qualifying adjustments of one document; one document each of ICMS 0, another code, model 65
  // and cancelled; two more qualifying documents.
  const int a = Nota(false, 12, 202403, 504, {{2102000, "1000.00", "1000.00", "70.00"}});
  Ajustes(12, a, {{9701, "50.25"}, {9701, "10.10"}});
  Ajustes(12, Nota(false, 12, 202403, 504, {{2102000, "1000.00"}}), {{9701, "0"}});
  Ajustes(12, Nota(false, 12, 202403, 504, {{2102000, "1000.00"}}), {{9702, "30.00"}});
  Ajustes(12, Nota(false, 12, 202403, 504, {{2102000, "1000.00"}}, {65, "1", 0}), {{9701, "30.00"}});
  Ajustes(12, Nota(false, 12, 202403, 504, {{2102000, "1000.00"}}, {55, "1", 2}), {{9701, "30.00"}});
  Ajustes(12, Nota(false, 12, 202403, 504, {{2102000, "1000.00"}}, {55, "2", 0}), {{9701, "1.00"}});
  Ajustes(12, Nota(false, 12, 202403, 504, {{2102000, "1000.00"}}, {55, "3", 0}), {{9701, "2.00"}});
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403, 202403);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TOCOMG070 where BDCODEMP = 12"), 3) << wVez;
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TOCOMG070 where BDCODEMP = 12 and BDNRNOTA = " +
                    std::to_string(1000 + a) +
                    " and BDCODTPOCO = 2 and BDORDEMMOTIVO = 2 and BDREFERENCIA = 202403 and BDSERIE = '1' and "
                    "BDDATAEMISSAO = '2024-03-05' and BDDATAVISTO = '2024-03-05'"),
              Currency::Parse("60.35"))
        << wVez;
    // Three keys of one block, one after another.
    EXPECT_EQ(Num("select max(BDCHAVE) - min(BDCHAVE) from OKA_EMP_TOCOMG070 where BDCODEMP = 12"), 2) << wVez;
    EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TGIAMGGER_070OCOMG T join OKA_EMP_TOCOMG070 O on (O.BDCODEMP = "
                  "T.BDCODEMP and O.BDCODTPOCO = T.BDCODTPOCO and O.BDCHAVE = T.BDCHAVE070OCO) where T.BDCODEMP = 12 "
                  "and T.BDREFERENCIA = 202403 and T.BDCODPERIODO = 7"),
              3)
        << wVez;
  }
  // A manual occurrence of the same type stays when the worksheet is deleted; the automatic ones go.
  SQL("insert into OKA_EMP_TOCOMG070 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDVALOR) values "
      "(12, 2, 900000, 3, 202403, 10)");
  SQL("delete from OKA_EMP_TGIAMGGER where BDCODEMP = 12");
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TOCOMG070 where BDCODEMP = 12"), 1);
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TGIAMGGER_070OCOMG where BDCODEMP = 12"), 0);
}

TEST_F(Dapi, ACompanyOutsideMinasGeraisOrAMonthWithoutAdjustmentsGetsNoOccurrence) {
  Ajustes070();
  Ajustes(14, Nota(false, 14, 202403, 504, {{2102000, "1000.00"}}), {{9701, "30.00"}});
  Nota(false, 13, 202403, 504, {{2102000, "1000.00"}});
  const long long wChaves = Num("select coalesce(max(BDCHAVE), 0) from OKA_EMP_TOCOMG070");
  Apura({13, 14}, 202403, 202403);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TOCOMG070"), 0);
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TGIAMGGER_070OCOMG"), 0);
  // No key was asked for company 13: its next block starts where it would have without the run.
  auto* o = TOKA_EMP_TOCOMG070MGR::CreateMgr(FDono.get(), true);
  EXPECT_EQ(o->GetChaveServidor(13, 2, 1), wChaves + 1);
}

TEST_F(Dapi, EachOccurrenceRowOfAParticipantWithoutCityIsReported) {
  MovimentoPadrao();
  for (int k : {1, 2})
    SQL("insert into OKA_EMP_TOCOMG (BDCODEMP, BDCODTPOCO, BDCHAVE, BDREFERENCIA, BDCODTER, BDVALOR) values (12, 1, " +
        std::to_string(k) + ", 202403, 505, 100)");
  SQL("insert into OKA_EMP_TOCOMG (BDCODEMP, BDCODTPOCO, BDCHAVE, BDREFERENCIA, BDCODTER, BDVALOR) values (12, 1, 3, "
      "202403, 501, 100)");
  SQL("insert into OKA_EMP_TOCOMG (BDCODEMP, BDCODTPOCO, BDCHAVE, BDREFERENCIA, BDCODTER, BDVALOR) values (12, 1, 4, "
      "202402, 505, 100)");
  Apura({12}, 202403, 202403);
  EXPECT_EQ(Avisos(), (std::vector<std::string>{"Participante: 505. Cidade não informada!",
                                                "Participante: 505. Cidade não informada!"}));
}
