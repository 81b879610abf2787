// The Minas Gerais DAPI worksheet as the host runs it: a company's plan evaluated over entries and exits
// saved through their managers (header, value rows of the main pass, per-nature rows of the quadros of
// types 116 and 149), the automatic 070 occurrences made from the adjustments of incoming NF-e and tied
// to the worksheet, the participants of occurrences without city; a second run and a second company.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIAMG_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIAMGGERDBMGR.h"
#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ParserFormulaKVT.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/DeclaracaoEstadualTeste.h"
#include "support/EstruturaDeclaracoes.h"
#include "support/EstruturaGiaSp.h"
#include "support/NotasDeclaracoes.h"
#include "support/OrfaosDocumentos.h"
#include "support/PastaTemporaria.h"

using namespace escrita;

namespace DapiTest_ {

// An item of a fixture document: nature, accounting value, ICMS base and tax.
using TItemDapi = teste::TItemNotaDeclaracao;

// How a fixture entry comes: model, series, situation.
struct TNotaDapi {
  int Modelo = 55;
  const char* Serie = "1";
  int Situacao = 0;
};

}  // namespace DapiTest_

using namespace DapiTest_;

class Dapi : public teste::TDeclaracaoEstadualTeste {
protected:

  void SetUp() override {
    PreparaDeclaracao("dapi_");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3106200, 'Belo Horizonte', 11)");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF) values (3550308, 'São Paulo', 26)");
    // Companies 12 and 13 in Belo Horizonte, 14 in São Paulo; all with the MG plan 1.
    for (int e : {12, 13, 14})
      EmpresaDeclaracao(e, "0623079040081", e == 14 ? 3550308 : 3106200, "OKA_BASE_TEMPPARESTMG", "BDCODCONFGIAMG");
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
    return teste::GravaNotaDeclaracao(FDono.get(), prSaida, prEmp, ++FChave, prRef, prParticipante, prItens,
                                      {prNota.Modelo, prNota.Serie, prNota.Situacao});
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
    ApuraDeclaracao<TOKA_EMP_TGIAMGGERMGR>(prEmpresas, prRefIni, prRefFim, prRetificadora);
  }
  std::vector<std::string> Avisos() {
    std::vector<std::string> w;
    for (int i = 0; i < FLista->Count(); ++i) w.push_back(FLista->Items(i).FMensagem);
    return w;
  }
  // The files of companies prEmpresas and references prRefIni to prRefFim written to the test's folder;
  // the bytes of the first.
  std::string Exporta(std::vector<std::string> prEmpresas, int prRefIni, int prRefFim = 0,
                      TExportacao_GIAMG_MGR** prMgr = nullptr, bool prRetificadora = false) {
    auto* x = TExportacao_GIAMG_MGR::CreateMgr(FDono.get());
    x->SetCaminho(FPasta);
    x->SetListEmpresasExpBlocoP(prEmpresas);
    x->SetReferenciaInicial(prRefIni);
    x->SetReferenciaFinal(prRefFim ? prRefFim : prRefIni);
    x->SetRetificadora(prRetificadora);
    x->Exportar();
    if (prMgr) *prMgr = x;
    const std::string a = FPasta + "/" + TExportacao_GIAMG_MGR::NomeArquivo(StrToIntDef(prEmpresas[0], 0), prRefIni);
    if (!std::filesystem::exists(a)) return {};
    std::ifstream in(a, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    const std::string w = b.str();
    EXPECT_EQ(teste::ProblemasEstruturaDapi(w), std::vector<std::string>{});
    return w;
  }
  std::vector<std::string> Linhas(const std::string& prBytes, const std::string& prCodigo) {
    std::vector<std::string> w;
    for (const std::string& l : teste::LinhasGiaSp(prBytes))
      if (l.substr(0, 2) == prCodigo) w.push_back(l);
    return w;
  }
  // The file's settings: the company's regime and terms, its CNAE; the quadros of line identifiers
  // 82.1 and 104.3, quadro 73 (line 37) at 1 % and 1.5 %; the motives of every occurrence type.
  void PlanoArquivo() {
    SQL("insert into OKA_BASE_TTABREGREC (BDCODREGREC, BDCODEXP, BDDESCRICAO) values (1, '01', 'Débito e crédito')");
    SQL("update OKA_BASE_TEMPPARESTMG set BDCODREGREC = 1, BDTERMOACEITE = 'TRUE'");
    SQL("update TEMPRESAS set BDCODCNAE = 1052000 where BDCODEMP = 12");
    SQL("update TEMPRESAS set BDCODCNAE = 4711302 where BDCODEMP = 13");
    SQL("insert into OKA_ESTADOS_TCONFGIAMGQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, "
        "BDIDLINHA) values (82, 'Linha 82', '03.01', 1, 4, '82.1')");
    SQL("insert into OKA_ESTADOS_TCONFGIAMGQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO, "
        "BDIDLINHA) values (104, 'Linha 104', '03.02', 1, 4, '104.3')");
    SQL("insert into OKA_ESTADOS_TCONFGIAMGQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values "
        "(73, 'Quadro 73', '03.03', 1, 4)");
    Formula(82, 1, "VCS(5102)");
    Formula(104, 2, "VCS(5102) - VCS(5102)");
    Formula(73, 1, "VCS(5102) / 3.5");
    Formula(73, 10, "VCS(5102) / 1.75");
    Formula(73, 13, "VCS(5102) / 350");
    Formula(73, 14, "VCS(5102) * 3 / 350");
    const struct {
      int Ordem, Tipo, Codigo;
    } cMotivos[] = {{2, 2, 1}, {11, 1, 3}, {31, 3, 5}, {41, 4, 2}, {51, 5, 4}, {61, 6, 1}, {65, 6, 5}};
    for (const auto& m : cMotivos)
      SQL("update or insert into OKA_BASE_TTABMOTOCOMG (BDORDEMMOTIVO, BDCODTPOCO, BDCODMOTIVO, BDDESCRICAO) values (" +
          std::to_string(m.Ordem) + ", " + std::to_string(m.Tipo) + ", " + std::to_string(m.Codigo) + ", 'motivo')");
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

// ---- the file

TEST_F(Dapi, TheFileFollowsTheLayoutWithTheWorksheetValuesTheOccurrencesAndLine37) {
  PlanoArquivo();
  Ajustes070();
  MovimentoPadrao();
  Ajustes(12, Nota(false, 12, 202403, 504, {{2102000, "1000.00", "1000.00", "70.00"}}), {{9701, "50.25"}});
  SQL("insert into OKA_EMP_TOCOMG (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDCODTER, BDNRNOTA, "
      "BDSERIE, BDDATAEMISSAO, BDDATAVISTO, BDVALOR) values (12, 1, 1, 11, 202403, 501, 123, '1', '2024-03-04', "
      "'2024-03-06', 1234.56)");
  SQL("insert into OKA_EMP_TOCOMG (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDCODTER, BDNRNOTA, "
      "BDSERIE, BDDATAEMISSAO, BDDATAVISTO, BDVALOR) values (12, 4, 2, 41, 202403, 504, 124, '2', '2024-03-04', "
      "'2024-03-06', 10)");
  SQL("insert into OKA_EMP_TOCOMG090 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDNRNOTA, BDSERIE, "
      "BDDATAEMISSAO, BDJUSTIFICATIVA, BDVALOR) values (12, 5, 1, 51, 202403, 125, '1', '2024-03-07', 'Nota "
      "cancelada depois do prazo', 20)");
  SQL("insert into OKA_EMP_TOCOMG095 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDAUTOINFRACAO, "
      "BDVALOR) values (12, 6, 1, 61, 202403, '01.234.567/89', 300)");
  SQL("insert into OKA_EMP_TOCOMG095 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDNRNOTA, BDSERIE, "
      "BDDATAEMISSAO, BDVALOR) values (12, 6, 2, 65, 202403, 126, '3', '2024-03-08', 40)");
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403, 202403);
    TExportacao_GIAMG_MGR* x = nullptr;
    const std::string b = Exporta({"12"}, 202403, 0, &x);
    ASSERT_FALSE(b.empty()) << (x->Recusas().empty() ? "" : x->Recusas()[0]);
    EXPECT_EQ(x->Arquivos().size(), 1u);
    EXPECT_EQ(std::filesystem::path(x->Arquivos()[0]).filename().string(), "DAPIMG_000012_202403.TXT");
    const std::string H = "0623079040081" "202403" "31" "01";
    ASSERT_EQ(H.size(), 23u);
    EXPECT_EQ(Linhas(b, "00"), std::vector<std::string>{"00" + H + "D1N00000000001N00000000NSN105200001S"});
    const auto l10 = Linhas(b, "10");
    // Line 82.1 -> item 119 column 01; a quadro without identifier by its item number, column 00; a value 0
    // (line 104.3) is not written.
    EXPECT_NE(std::find(l10.begin(), l10.end(), "10" + H + "11901" "000000000350000"), l10.end());
    EXPECT_NE(std::find(l10.begin(), l10.end(), "10" + H + "00100" "000000000350000"), l10.end());
    for (const std::string& l : l10) EXPECT_NE(l.substr(25, 3), "133") << l;
    // Each line 10 amount is a worksheet value above 0.
    Currency wSoma;
    for (const std::string& l : l10) wSoma += Currency::Parse(l.substr(30, 13) + "." + l.substr(43, 2));
    EXPECT_EQ(wSoma, Valor("select sum(BDVALOR) from OKA_EMP_TGIAMGGERREG where BDCODEMP = 12 and BDVALOR > 0"));
    EXPECT_EQ(Linhas(b, "37"), std::vector<std::string>{"37" + H + "01" "000000000001000" "02" "000000000003000"});
    EXPECT_EQ(Linhas(b, "20"), std::vector<std::string>{"20" + H + "N" "MG" "0623079040081  " "123      " "1  " "04032024" "06032024" "000000000123456" "03"});
    EXPECT_EQ(Linhas(b, "28"), std::vector<std::string>{"28" + H + "111222333444   " "124      " "2  " "04032024" "06032024" "000000000001000" "2"});
    EXPECT_EQ(Linhas(b, "22"), std::vector<std::string>{"22" + H + "125      " "1  " "07032024" "000000000002000" +
                                                         std::string("Nota cancelada depois do prazo") + std::string(30, ' ') + "4"});
    const auto l27 = Linhas(b, "27");
    ASSERT_EQ(l27.size(), 1u);
    EXPECT_EQ(l27[0].substr(25), "01" + std::to_string(1000 + FChave) + "     " "1  " "05032024" "05032024" "000000000005025");
    EXPECT_EQ(Linhas(b, "29"), (std::vector<std::string>{"29" + H + "01" "0123456789   " "000000000030000" + std::string(20, ' '),
                                                          "29" + H + "05" + std::string(13, ' ') + "000000000004000" "126      " "3  " "08032024"}));
    const auto l99 = Linhas(b, "99");
    ASSERT_EQ(l99.size(), 1u);
    const std::string n = std::to_string(teste::LinhasGiaSp(b).size());
    EXPECT_EQ(l99[0].substr(25), std::string(4 - n.size(), '0') + n);
  }
  // The task is reported once per run and company.
  EXPECT_EQ(TBaixaTarefa::Baixadas().size(), 2u);
}

TEST_F(Dapi, OnlyZeroValuesMarkNoMovementAndALine37BaseOfZeroGivesFlag2) {
  PlanoArquivo();
  Apura({13}, 202403, 202403);
  // No movement: every value 0, one occurrence line -> position 50 "N"; a second one -> "S".
  SQL("insert into OKA_EMP_TOCOMG095 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDAUTOINFRACAO, "
      "BDVALOR) values (13, 6, 1, 61, 202403, '1', 300)");
  std::string b = Exporta({"13"}, 202403);
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(Linhas(b, "10"), std::vector<std::string>{});
  EXPECT_EQ(Linhas(b, "37"), std::vector<std::string>{});
  EXPECT_EQ(teste::CampoGiaSp(Linhas(b, "00")[0], 50, 1), "N");
  EXPECT_EQ(teste::CampoGiaSp(Linhas(b, "00")[0], 52, 9), "471130200");
  SQL("insert into OKA_EMP_TOCOMG095 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDAUTOINFRACAO, "
      "BDVALOR) values (13, 6, 2, 61, 202403, '2', 300)");
  b = Exporta({"13"}, 202403);
  EXPECT_EQ(teste::CampoGiaSp(Linhas(b, "00")[0], 50, 1), "S");
  // A part above 0 over a base of 0: flag 2.
  SQL("update OKA_EMP_TGIAMGGERREG set BDVALOR = 15 where BDCODEMP = 13 and BDCODQUADRO = 73 and BDNUMCAMPO = 13");
  b = Exporta({"13"}, 202403);
  EXPECT_EQ(Linhas(b, "37"), std::vector<std::string>{"37" + Linhas(b, "00")[0].substr(2, 23) + "02" "000000000001500" "00" + std::string(15, '0')});
}

TEST_F(Dapi, ACompanyWithoutRegimeKeepsTheFlagsOfLine00InTheirPlaces) {
  PlanoArquivo();
  SQL("delete from OKA_BASE_TEMPPARESTMG where BDCODEMP = 12");
  SQL("insert into OKA_BASE_TEMPPARESTMG (BDCODEMP, BDREFEMP, BDCODCONFGIAMG) values (12, 202401, 1)");
  MovimentoPadrao();
  Apura({12}, 202403, 202403);
  const std::string b = Exporta({"12"}, 202403);
  ASSERT_FALSE(b.empty());
  const std::string l00 = Linhas(b, "00")[0];
  EXPECT_EQ(l00.size(), 61u);
  EXPECT_EQ(teste::CampoGiaSp(l00, 38, 2), "  ");
  EXPECT_EQ(teste::CampoGiaSp(l00, 50, 1), "S");
  EXPECT_EQ(teste::CampoGiaSp(l00, 61, 1), "N");
}

TEST_F(Dapi, ANegativeAmountRefusesTheDeclarationNamingLineAndField) {
  PlanoArquivo();
  MovimentoPadrao();
  Apura({12}, 202403, 202403);
  SQL("update OKA_EMP_TGIAMGGERREG set BDVALOR = -5 where BDCODEMP = 12 and BDCODQUADRO = 10 and BDNUMCAMPO = 2");
  TExportacao_GIAMG_MGR* x = nullptr;
  EXPECT_EQ(Exporta({"12"}, 202403, 0, &x), "");
  ASSERT_EQ(x->Recusas().size(), 1u);
  EXPECT_EQ(x->Recusas()[0], "Empresa 12, 03/2024: valor negativo em linha 10, quadro 10 campo 2 (-5,00)");
  EXPECT_TRUE(TBaixaTarefa::Baixadas().empty());
  // A negative occurrence refuses it too; a month without worksheet is refused naming the command.
  SQL("update OKA_EMP_TGIAMGGERREG set BDVALOR = 5 where BDCODEMP = 12 and BDCODQUADRO = 10 and BDNUMCAMPO = 2");
  SQL("insert into OKA_EMP_TOCOMG090 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDVALOR) values "
      "(12, 5, 1, 51, 202403, -1)");
  EXPECT_EQ(Exporta({"12"}, 202403, 202404, &x), "");
  EXPECT_EQ(x->Recusas(), (std::vector<std::string>{
                              "Empresa 12, 03/2024: valor negativo em linha 22, valor (-1,00)",
                              "Empresa 12, 04/2024: sem apuração da DAPI; rode antes \"escrita apurar dapi\"."}));
}

TEST_F(Dapi, TwoReferencesGiveTwoFilesAndOneTaskAndOccurrencesLeftOutAreTold) {
  PlanoArquivo();
  MovimentoPadrao(12, 202403);
  MovimentoPadrao(12, 202404);
  Apura({12}, 202403, 202404);
  SQL("insert into OKA_EMP_TOCOMG (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDCODTER, BDVALOR) "
      "values (12, 1, 1, 99, 202403, 501, 10)");
  SQL("insert into OKA_EMP_TOCOMG (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDCODTER, BDVALOR) "
      "values (12, 1, 2, 11, 202403, 999, 10)");
  SQL("insert into OKA_EMP_TOCOMG070 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDVALOR) values "
      "(12, 7, 1, 2, 202404, 10)");
  TExportacao_GIAMG_MGR* x = nullptr;
  const std::string b = Exporta({"12"}, 202403, 202404, &x);
  ASSERT_EQ(x->Arquivos().size(), 2u);
  EXPECT_EQ(Linhas(b, "20"), std::vector<std::string>{});
  EXPECT_EQ(std::filesystem::path(x->Arquivos()[1]).filename().string(), "DAPIMG_000012_202404.TXT");
  EXPECT_EQ(TBaixaTarefa::Baixadas().size(), 1u);
  EXPECT_EQ(x->Avisos(), (std::vector<std::string>{
                             "Empresa 12, ocorrência 1/1 de OKA_EMP_TOCOMG: motivo 99 não cadastrado; não exportada.",
                             "Empresa 12, ocorrência 1/2 de OKA_EMP_TOCOMG: participante 999 não cadastrado; não exportada.",
                             "Empresa 12, ocorrência 7/1 de OKA_EMP_TOCOMG070: tipo sem linha na DAPI; não exportada."}));
}

TEST_F(Dapi, ARunRolledBackByAMissingAccountLeavesNoAutomaticOccurrenceButKeepsTheManualOnes) {
  Ajustes070();
  Ajustes(12, Nota(false, 12, 202403, 504, {{2102000, "1000.00", "1000.00", "70.00"}}), {{9701, "50.25"}});
  MovimentoPadrao();
  SQL("insert into OKA_EMP_TOCOMG070 (BDCODEMP, BDCODTPOCO, BDCHAVE, BDORDEMMOTIVO, BDREFERENCIA, BDVALOR) values "
      "(12, 2, 900000, 2, 202403, 10)");
  // The company posts ICMS from the assessment; the field is linked, its accounts are missing.
  SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (12, 202401, 2)");
  SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (12, 202401, 3, 4)");
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (2, 1)");
  SQL("update OKA_ESTADOS_TCONFGIAMGFORM set BDCODITEMONLINE = 62 where BDCODCONF = 1 and BDCODQUADRO = 10 and "
      "BDNUMCAMPO = 1");
  Apura({12}, 202403, 202403);
  bool wErroContabil = false;
  for (int i = 0; i < FLista->Count(); ++i) wErroContabil = wErroContabil || FLista->Items(i).FTipo == tiErroContabil;
  EXPECT_TRUE(wErroContabil);
  // Only the manual row stays (its key lies outside the run's list).
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TOCOMG070 where BDCODEMP = 12"), 1);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TOCOMG070 where BDCODEMP = 12 and BDCHAVE = 900000"), 1);
  EXPECT_EQ(Num("select count(*) from TOL_OKA_EMP_TGIAMGGER_070OCOMG where BDCODEMP = 12"), 0);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIAMGGERREG where BDCODEMP = 12"), 0);
}
