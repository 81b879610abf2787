// The Rio de Janeiro GIA as the host runs it: a company's plan evaluated over entries and exits saved
// through their managers (header, value rows of the main pass, per-nature rows of the quadros of types
// 2 and 3, per-state rows of quadros 21 and 22), occurrences recorded through their manager, a second
// run and a second company, then the file written from the worksheet, checked against the layout's
// structure and against the worksheet's rows, one file per declaration or all of them grouped.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "export/estaduais/uExportacao_GIARJ_MGR.h"
#include "export/estaduais/uOKA_EMP_TGIARJGERDBMGR.h"
#include "platform/kvt/BaixaTarefa.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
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

namespace GiaRjTest_ {

using TItemGiaRj = teste::TItemNotaDeclaracao;

}  // namespace GiaRjTest_

using namespace GiaRjTest_;

class GiaRj : public teste::TDeclaracaoEstadualTeste {
protected:

  void SetUp() override {
    PreparaDeclaracao("giarj_");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3304557, 'Rio de Janeiro', 19, "
        "3304557)");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3550308, 'São Paulo', 26, "
        "3550308)");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (3106200, 'Belo Horizonte', 11, "
        "3106200)");
    SQL("update or insert into TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) values (1302603, 'Manaus', 3, 1302603)");
    SQL("insert into TCONTADOR_PADRAO (BDCODCONT, BDNOMECONT, BDDDDCONT, BDFONECONT) values (7, 'Contador Carioca', "
        "21, '25551234')");
    for (int e : {12, 13})
      EmpresaDeclaracao(e, "12.345.67-8", 3304557, "OKA_BASE_TEMPPARESTRJ", "BDCODCONFGIARJ",
                        TTextoSQL(", BDCODCONTYK, BDEMAILEMP"), TTextoSQL(", 7, 'fiscal@empresa.com.br'"));
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (501, 'Fornecedor SP', "
        "'22.333.444/0001-90', '110042490114', 3550308)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (502, 'Cliente MG', "
        "'33.444.555/0001-81', '0623079040081', 3106200)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (503, 'Consumidor SP', "
        "'123.456.789-09', 'ISENTO', 3550308)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID) values (504, 'Cliente RJ', "
        "'44.555.666/0001-72', '87654321', 3304557)");
    SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDIETER, BDCODCID, BDINSCSUFRAMATER) values (505, "
        "'Cliente Manaus', '55.666.777/0001-63', '041234567', 1302603, '200100500')");
    // The plan: entries and exits per nature (types 2 and 3), quadros 6, 9 and 10 of the main pass,
    // quadro 21 (type 332) and quadro 22 (type 333) per state.
    SQL("insert into OKA_ESTADOS_TCONFGIARJ (BDCODCONF, BDDESCGIARJ) values (1, 'GIA-RJ')");
    const struct {
      int Q, Tipo;
    } cQuadros[] = {{2, 2}, {3, 3}, {6, 6}, {9, 9}, {10, 10}, {21, 332}, {22, 333}};
    for (const auto& q : cQuadros)
      SQL("insert into OKA_ESTADOS_TCONFGIARJQ (BDCODQUADRO, BDDESCQUADRO, BDCLASSIFICACAO, BDTIPO, BDCODTIPO) values (" +
          std::to_string(q.Q) + ", 'Quadro', '" + std::to_string(q.Q) + ".01', 1, " + std::to_string(q.Tipo) + ")");
    const char* cColunas[] = {"BDVLRCONTAB", "BDBASEICMS", "BDVLRICMS", "BDISENTASICMS", "BDOUTRASICMS"};
    for (int c = 0; c < 5; ++c) {
      Formula(2, c + 1, std::string("NATENT('") + cColunas[c] + "')");
      Formula(3, c + 1, std::string("NATSAI('") + cColunas[c] + "')");
    }
    Formula(3, 9, "NATSAI('BDVLRCONTAB')", true);
    Formula(6, 11, "VCS(5102)");
    Formula(9, 1, "VCS(5102) - VCS(5102)");
    Formula(10, 6, "VCS(5102) - VCS(5102)");
    Formula(10, 11, "VCS(5102) / 10");
    Formula(21, 1, "UFENT('BDVLRCONTAB')");
    Formula(21, 2, "UFENT('BDBASEICMS')");
    Formula(21, 5, "VCS(5102) - VCS(5102)");
    Formula(21, 4, "UFENT('BDVLRICMS')", true);
    Formula(22, 1, "UFSAI('BDVLRCONTAB', 'N')");
    Formula(22, 2, "UFSAI('BDVLRCONTAB', 'C')");
    Formula(22, 4, "UFSAI('BDBASEICMS', 'C')");
    Formula(22, 6, "UFSAI('BDVLRST')");
    SQL("insert into OKA_BASE_TCODOCORJ (BDORDEM, BDCODSEQOCO, BDCODEXPOCO, BDDESCRICAO) values (31, 1234, 'O21', "
        "'Outros débitos')");
    SQL("insert into OKA_BASE_TCODOCORJ (BDORDEM, BDCODSEQOCO, BDCODEXPOCO, BDDESCRICAO) values (32, 2601, 'O26', "
        "'Outros ICMS devidos')");
  }

  void Formula(int prQuadro, int prCampo, const std::string& prFormula, bool prInativo = false) {
    FormulaPlano("OKA_ESTADOS_TCONFGIARJFORM", prQuadro, prCampo, prCampo, prFormula, prInativo);
  }

  int Nota(bool prSaida, int prEmp, int prRef, int prParticipante, const std::vector<TItemGiaRj>& prItens) {
    return teste::GravaNotaDeclaracao(FDono.get(), prSaida, prEmp, ++FChave, prRef, prParticipante, prItens,
                                      {55, "1", -1, true});
  }
  // Purchases from SP, sales to MG (a contributor), to a consumer of SP, inside RJ (two items of one
  // nature) and to the free-trade area of Manaus.
  void MovimentoPadrao(int prEmp = 12, int prRef = 202403) {
    Nota(false, prEmp, prRef, 501, {{2102000, "4000.00", "4000.00", "480.00"}});
    Nota(false, prEmp, prRef, 501, {{2102000, "1000.00", "1000.00", "120.00"}});
    Nota(true, prEmp, prRef, 502, {{6102000, "2500.00", "2500.00", "300.00"}});
    Nota(true, prEmp, prRef, 503, {{6108000, "1234.56", "1234.56", "222.22"}});
    Nota(true, prEmp, prRef, 504, {{5102000, "1000.00", "1000.00", "200.00"}, {5102000, "1500.00", "1500.00", "300.00"}});
    Nota(true, prEmp, prRef, 505, {{6109000, "3000.00", "0", "0", "3000.00"}});
  }
  // An occurrence recorded through its manager, its order from the server.
  void Ocorrencia(int prEmp, int prRef, int prTipo, int prCodigo, const char* prValor) {
    std::unique_ptr<TOKA_EMP_TOCOGIARJMGR> m(TOKA_EMP_TOCOGIARJMGR::CreateMgr(nullptr, true));
    m->CommandText("select * from OKA_EMP_TOCOGIARJ where 1 = 0");
    const int wOrdem = m->getChaveServidorLancamentoOcorrencia(prEmp, prTipo, 0);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetCODTIPOOCOGIA(prTipo);
    m->SetORDEM(wOrdem);
    m->SetREFERENCIA(prRef);
    m->SetDESCRICAO("Ocorrência " + std::to_string(prTipo));
    m->SetVALOR(Currency::Parse(prValor));
    m->SetCODSEQOCO(prCodigo);
    m->SetCOMP1("Complemento");
    m->Post();
    m->CommitRetanning();
  }

  void Apura(std::vector<int> prEmpresas, int prRefIni, int prRefFim, bool prRetificadora = false) {
    ApuraDeclaracao<TOKA_EMP_TGIARJGERMGR>(prEmpresas, prRefIni, prRefFim, prRetificadora);
  }
  TExportacao_GIARJ_MGR* Exporta(std::vector<std::string> prEmpresas, int prRefIni, int prRefFim, bool prAgrupar) {
    auto* x = TExportacao_GIARJ_MGR::CreateMgr(FDono.get());
    x->SetCaminho(FPasta);
    x->SetListEmpresasExpBlocoP(prEmpresas);
    x->SetReferenciaInicial(prRefIni);
    x->SetReferenciaFinal(prRefFim);
    x->SetAgruparRegistros(prAgrupar);
    x->SetDataGeracao(EncodeDateTime(2024, 4, 10, 9, 30, 15, 0));
    x->Exportar();
    return x;
  }
  std::string Bytes(const std::string& prNome) {
    std::ifstream in(FPasta + "/" + prNome, std::ios::binary);
    std::stringstream b;
    b << in.rdbuf();
    const std::string w = b.str();
    EXPECT_EQ(teste::ProblemasEstruturaGiaRj(w), std::vector<std::string>{}) << prNome;
    return w;
  }
  static std::vector<std::string> Registros(const std::vector<std::string>& prLinhas, const std::string& prCodigo) {
    std::vector<std::string> w;
    for (const auto& l : prLinhas)
      if (l.substr(0, 4) == prCodigo) w.push_back(l);
    return w;
  }
  static std::string V(long long prCentavos) {
    const std::string s = std::to_string(prCentavos);
    return std::string(15 - s.size(), '0') + s;
  }
};

TEST_F(GiaRj, TheWorksheetComputesTheMainPassTheNaturesAndQuadros21And22PerState) {
  MovimentoPadrao();
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403, 202403, wVez == 1);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGER where BDCODEMP = 12 and BDCODPERIODO = 7 and BDCODCONF = 1 "
                  "and BDRETIFICADORA = '" + std::string(wVez == 1 ? "TRUE" : "FALSE") + "'"),
              1);
    // The main pass leaves out the quadros of types 2, 3, 332 and 333.
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERREG where BDCODEMP = 12"), 4);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERREG where BDCODEMP = 12 and BDCODQUADRO in (2, 3, 21, 22)"), 0);
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERREG where BDCODEMP = 12 and BDCODQUADRO = 6 and BDNUMCAMPO = 11"),
              Currency::Parse("2500"));
    // Per nature: two items of one nature summed; the inactive field left out.
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERNAT where BDCODEMP = 12 and BDCODNAT = 5102000 and "
                    "BDCODQUADRO = 3 and BDNUMCAMPO = 1 and BDPREFIXONAT = 5102"),
              Currency::Parse("2500"));
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERNAT where BDCODEMP = 12"), 5 * 5);
    // Quadro 21: the two purchases of SP in one state row, the total row without state; the formula
    // without rows per state has only its total, 0; the inactive field none.
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDNUMCAMPO = 1 and BDCODUF = 26"),
              Currency::Parse("5000"));
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDNUMCAMPO = 1 and BDCODUF is null"),
              Currency::Parse("5000"));
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDNUMCAMPO = 5"), 1);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDNUMCAMPO = 5 and BDCODUF is null "
                  "and BDVALOR = 0 and BDCODQUADRO = 21 and BDORDEM = 0"),
              1);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDNUMCAMPO = 4"), 0);
    // Quadro 22: contributors of MG and AM, the consumer of SP; the state rows add up to their total.
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ22 where BDCODEMP = 12 and BDNUMCAMPO = 1 and BDCODUF = 26"),
              Currency::Parse("1234.56"));
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERQ22 where BDCODEMP = 12 and BDNUMCAMPO = 1"), 2);
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ22 where BDCODEMP = 12 and BDNUMCAMPO = 2 and BDCODUF = 11"),
              Currency::Parse("2500"));
    EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ22 where BDCODEMP = 12 and BDNUMCAMPO = 2 and BDCODUF = 3"),
              Currency::Parse("3000"));
    for (const char* q : {"OKA_EMP_TGIARJGERQ21", "OKA_EMP_TGIARJGERQ22"})
      EXPECT_EQ(Num(std::string("select count(*) from (select BDNUMCAMPO from ") + q +
                    " where BDCODEMP = 12 group by BDNUMCAMPO having sum(iif(BDCODUF is null, BDVALOR, 0)) <> "
                    "sum(iif(BDCODUF is null, 0, BDVALOR)))"),
                0);
  }
  // A second company: its own rows, the first company's unchanged.
  const long long wLinhas = Num("select count(*) from OKA_EMP_TGIARJGERQ22 where BDCODEMP = 12");
  MovimentoPadrao(13);
  Apura({12, 13}, 202403, 202403);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERQ22 where BDCODEMP = 12"), wLinhas);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERQ22 where BDCODEMP = 13"), wLinhas);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERNAT where BDCODEMP = 13"), 25);
}

TEST_F(GiaRj, QuadrosOfAnotherReferenceOrAStateOfZeroAreGroupedApart) {
  // A purchase of another month and one of a supplier without state: their rows stay out of the month's
  // state rows, or go without state.
  SQL("insert into TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER) values (506, 'Sem estado', '66.777.888/0001-54')");
  Nota(false, 12, 202403, 501, {{2102000, "700.00", "700.00"}});
  Nota(false, 12, 202403, 506, {{2102000, "300.00", "300.00"}});
  Nota(false, 12, 202404, 501, {{2102000, "900.00", "900.00"}});
  Apura({12}, 202403, 202404);
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDREFERENCIA = 202403 and "
                  "BDNUMCAMPO = 1 and BDCODUF = 26"),
            Currency::Parse("700"));
  EXPECT_EQ(Valor("select sum(BDVALOR) from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDREFERENCIA = 202403 and "
                  "BDNUMCAMPO = 1 and BDCODUF is null"),
            Currency::Parse("1300"));
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDREFERENCIA = 202404 and "
                  "BDNUMCAMPO = 1 and BDCODUF = 26"),
            Currency::Parse("900"));
}

TEST_F(GiaRj, TheFileFollowsTheLayoutWithTheWorksheetsRowsAndTheOccurrences) {
  MovimentoPadrao();
  Ocorrencia(12, 202403, 21, 31, "150.00");
  Ocorrencia(12, 202403, 26, 32, "75.50");
  Ocorrencia(12, 202403, 27, 31, "10.00");  // a type without register
  for (int wVez = 0; wVez < 2; ++wVez) {
    Apura({12}, 202403, 202403, wVez == 1);
    TExportacao_GIARJ_MGR* x = Exporta({"12"}, 202403, 202403, false);
    ASSERT_EQ(x->Arquivos().size(), 1u) << (x->Recusas().empty() ? "" : x->Recusas()[0]);
    EXPECT_EQ(std::filesystem::path(x->Arquivos()[0]).filename().string(), "GIARJ_12_202403.TXT");
    ASSERT_EQ(x->Avisos().size(), 1u);
    EXPECT_EQ(x->Avisos()[0].substr(0, 36), "Empresa 12, 03/2024, ocorrência 27/");
    EXPECT_NE(x->Avisos()[0].find(": tipo sem registro na GIA-RJ (20 a 26); não exportada."), std::string::npos);
    const auto l = teste::LinhasGiaSp(Bytes("GIARJ_12_202403.TXT"));
    ASSERT_GE(l.size(), 3u);
    EXPECT_EQ(l[0].substr(0, 29), "0000" "20240410093015" "N" "0.3.3.4   ");
    const std::string d = l[1];
    EXPECT_EQ(d.substr(0, 35), "0110" + std::string(15, '0') + "12345678" "2024" "03" + (wVez == 1 ? "S" : "N") + "M");
    EXPECT_EQ(teste::CampoGiaSp(d, 112, 64).substr(0, 16), "Contador Carioca");
    EXPECT_EQ(teste::CampoGiaSp(d, 176, 21), "fiscal@empresa.com.br");
    EXPECT_EQ(teste::CampoGiaSp(d, 216, 12), "21  25551234");
    EXPECT_EQ(teste::CampoGiaSp(d, 228, 30), V(250000) + V(25000));
    // Flags: no ICMS of quadro 2 field 26 or 3 field 35, nothing in 9/1 or 10/6, an occurrence of type
    // 26, a free-trade-area note.
    EXPECT_EQ(teste::CampoGiaSp(d, 828, 4), "SSNN");
    // One line per CFOP, in the natures' order; entries 0120, exits 0130; fields 6 and 7 without rows 0.
    const auto n = Registros(l, "0120"), s = Registros(l, "0130");
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].substr(19, 4 + 7 * 15), "2102" + V(500000) + V(500000) + V(60000) + V(0) + V(0) + V(0) + V(0));
    ASSERT_EQ(s.size(), 4u);
    EXPECT_EQ(s[0].substr(19, 4 + 3 * 15), "5102" + V(250000) + V(250000) + V(50000));
    EXPECT_EQ(s[3].substr(19, 4 + 4 * 15), "6109" + V(300000) + V(0) + V(0) + V(300000));
    // Occurrences: type 21 as 0140 and type 26 as 0200, with the registry's code.
    ASSERT_EQ(Registros(l, "0140").size(), 1u);
    EXPECT_EQ(Registros(l, "0140")[0].substr(19, 20), "01234" + V(15000));
    ASSERT_EQ(Registros(l, "0200").size(), 1u);
    EXPECT_EQ(Registros(l, "0200")[0].substr(19, 20), "02601" + V(7550));
    EXPECT_EQ(teste::CampoGiaSp(Registros(l, "0200")[0], 40, 14), "Ocorrência 26 ");
    // Quadro 21: SP (35); quadro 22: AM (13), MG (31), SP (35), by the registry's state order.
    const auto q21 = Registros(l, "0210"), q22 = Registros(l, "0220");
    ASSERT_EQ(q21.size(), 1u);
    EXPECT_EQ(q21[0].substr(19, 3 + 5 * 15), "035" + V(500000) + V(500000) + V(0) + V(0) + V(0));
    ASSERT_EQ(q22.size(), 3u);
    EXPECT_EQ(q22[0].substr(19, 3 + 6 * 15), "013" + V(0) + V(300000) + V(0) + V(0) + V(0) + V(0));
    EXPECT_EQ(q22[1].substr(19, 3 + 6 * 15), "031" + V(0) + V(250000) + V(0) + V(250000) + V(0) + V(0));
    EXPECT_EQ(q22[2].substr(19, 3 + 6 * 15), "035" + V(123456) + V(0) + V(0) + V(0) + V(0) + V(0));
    // The Manaus note: locality 243, its exempt ICMS, the recipient's CNPJ and SUFRAMA registration.
    const auto z = Registros(l, "0230");
    ASSERT_EQ(z.size(), 1u);
    EXPECT_EQ(z[0].substr(19, 86), "00000243" "1  " "  " "001006" "20240305000000" + V(300000) + V(300000) +
                                        "55666777000163" "200100500");
    // The trailer: the file's amounts (the structure check sums them), one declaration.
    EXPECT_EQ(l.back().substr(29, 10), "00001" + std::string("000") + std::to_string(l.size()));
  }
  EXPECT_TRUE(TBaixaTarefa::Baixadas().empty());
}

TEST_F(GiaRj, GroupedDeclarationsGoIntoOneFileAndANegativeAmountRefusesItsDeclaration) {
  MovimentoPadrao();
  MovimentoPadrao(13);
  Apura({12, 13}, 202403, 202403);
  TExportacao_GIARJ_MGR* x = Exporta({"12", "13"}, 202403, 202404, true);
  ASSERT_EQ(x->Arquivos().size(), 1u);
  EXPECT_EQ(std::filesystem::path(x->Arquivos()[0]).filename().string(), "GIARJ_999999_202403.TXT");
  EXPECT_EQ(x->Recusas(), (std::vector<std::string>{
                              "Empresa 12, 04/2024: sem apuração da GIA-RJ; rode antes \"escrita apurar gia-rj\".",
                              "Empresa 13, 04/2024: sem apuração da GIA-RJ; rode antes \"escrita apurar gia-rj\"."}));
  const auto l = teste::LinhasGiaSp(Bytes("GIARJ_999999_202403.TXT"));
  EXPECT_EQ(Registros(l, "0000").size(), 1u);
  EXPECT_EQ(Registros(l, "0110").size(), 2u);
  EXPECT_EQ(Registros(l, "9999").size(), 1u);
  EXPECT_EQ(l.back().substr(29, 5), "00002");

  // A negative amount: that declaration is refused naming register and field, the other one written.
  SQL("update OKA_EMP_TGIARJGERNAT set BDVALOR = -1 where BDCODEMP = 12 and BDCODNAT = 5102000 and BDNUMCAMPO = 1");
  x = Exporta({"12", "13"}, 202403, 202403, true);
  EXPECT_EQ(x->Recusas(), std::vector<std::string>{
                              "Empresa 12, 03/2024: valor negativo em registro 0130 do CFOP 5102, valor contábil (-1,00)"});
  const auto g = teste::LinhasGiaSp(Bytes("GIARJ_999999_202403.TXT"));
  EXPECT_EQ(Registros(g, "0110").size(), 1u);
  EXPECT_EQ(g.back().substr(29, 5), "00001");
  x = Exporta({"12"}, 202403, 202403, false);
  EXPECT_TRUE(x->Arquivos().empty());
  EXPECT_EQ(x->Recusas(), std::vector<std::string>{
                              "Empresa 12, 03/2024: valor negativo em registro 0130 do CFOP 5102, valor contábil (-1,00)"});
  // A range without worksheet: no file.
  x = Exporta({"12"}, 202405, 202405, true);
  EXPECT_TRUE(x->Arquivos().empty());
}

TEST_F(GiaRj, QuadrosOf21And22AreComputedAlsoWhenTheTotalsPerCFOPArePosted) {
  MovimentoPadrao();
  // The company posts ICMS by the totals per CFOP of the worksheet.
  SQL("insert into OKA_EMP_TPARLANCAMENTOS (BDCODEMP, BDREFERENCIA, BDCODPLANOONLINE) values (12, 202401, 2)");
  SQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAO, BDCODHIST) values (12, 202401, 3, 4)");
  SQL("insert into TPLANO_CONF_ONLINE (BDCODPLANOONLINE, BDTIPOINTICMS) values (2, 4)");
  Apura({12}, 202403, 202403);
  for (int i = 0; i < FLista->Count(); ++i) ADD_FAILURE() << FLista->Items(i).FTitulo << " " << FLista->Items(i).FMensagem;
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TGIARJGERNAT where BDCODEMP = 12"), 25);
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ21 where BDCODEMP = 12 and BDNUMCAMPO = 1 and BDCODUF = 26"),
            Currency::Parse("5000"));
  EXPECT_EQ(Valor("select BDVALOR from OKA_EMP_TGIARJGERQ22 where BDCODEMP = 12 and BDNUMCAMPO = 2 and BDCODUF = 11"),
            Currency::Parse("2500"));
}

TEST(GiaRjCodigos, OccurrenceTypesStatesAndLocalitiesTakeTheLayoutsCodes) {
  const struct {
    int Tipo;
    const char* Registro;
  } cTipos[] = {{20, "0160"}, {21, "0140"}, {22, "0150"}, {23, "0170"}, {24, "0180"},
                {25, "0190"}, {26, "0200"}, {19, ""},     {27, ""},     {0, ""}};
  for (const auto& t : cTipos) EXPECT_EQ(TExportacao_GIARJ_MGR::RegistroOcorrencia(t.Tipo), t.Registro) << t.Tipo;
  const struct {
    const char* UF;
    int IBGE;
  } cEstados[] = {{"SP", 35}, {"RJ", 33}, {"MG", 31}, {"AM", 13}, {"DF", 53}, {"ro", 11}, {"EX", 0}, {"", 0}};
  for (const auto& e : cEstados) EXPECT_EQ(TExportacao_GIARJ_MGR::CodigoIBGEUF(e.UF), e.IBGE) << e.UF;
  EXPECT_EQ(TExportacao_GIARJ_MGR::CodigoLocalidade(1302603), 243);
  EXPECT_EQ(TExportacao_GIARJ_MGR::CodigoLocalidade(1600600), 316);
  EXPECT_EQ(TExportacao_GIARJ_MGR::CodigoLocalidade(3304557), 3304557);
  EXPECT_EQ(TExportacao_GIARJ_MGR::NomeArquivo(12, 202403), "GIARJ_12_202403.TXT");
  EXPECT_EQ(TExportacao_GIARJ_MGR::NomeArquivoAgrupado(202403), "GIARJ_999999_202403.TXT");
}
