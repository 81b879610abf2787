// PAF-ECF files (records E00 to E15 and EAD, fixed positions of the 8-bit text) read through the
// importer and confirmed through the review without a screen: the readings of a month continuing the
// stored ones (grand total and first coupon), their totalisers, rate rows, per-CFOP lines, analytic
// rows and item totals; the same file again; another company; a file of another company among good
// ones; two machines; packets of one row and of many; the zero reading of a file without E12.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "import/other/uImportacaoPAFECFMGR.h"
#include "import/sped/ExecucaoSpedTeste.h"
#include "import/writers/uImportacaoRedZ60I.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/PackagesUtil.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Encoding.h"
#include "support/Desassistido.h"
#include "support/PafEcfTeste.h"

using namespace escrita;
using namespace escrita::teste::pafecf;

namespace ImportacaoPAFECFTest_ {

const char* const cTelaRevisaoPAFTeste = "TfrImportacaoPAFECFTreeView";
const char* const cTelaCupomPAF = "TfrDadosInicializacaoMRC";

const std::string cCNPJ1 = "12345678000195", cCNPJ4 = "98765432000198";

// February: machine ECF-A (number 1) with one reading of gross sales 50,00 (exempt), coupon 40, the
// grand total 1.000,00 after it.
std::vector<std::string> Fevereiro(const std::string& prCNPJ) {
  return {E00("ECF-A"), E01("ECF-A", 1, prCNPJ, "20240228", "20240228"), E02("ECF-A", prCNPJ),
          E11("ECF-A", 9, 1, 40, 100000), E12("ECF-A", 9, 40, 1, "20240228", 5000), E13("ECF-A", 9, "I1", 5000),
          EAD()};
}

// March: three readings of ECF-A (gross 100, 200, 50) with a rate, exempt and non-incident, ST and
// ISS totalisers, and items of the first and third.
std::vector<std::string> Marco(const std::string& prCNPJ) {
  return {E00("ECF-A"),
          E01("ECF-A", 1, prCNPJ, "20240305", "20240307"),
          E02("ECF-A", prCNPJ),
          E11("ECF-A", 12, 1, 250, 135000),
          E12("ECF-A", 10, 100, 1, "20240305", 10000),
          E12("ECF-A", 11, 180, 1, "20240306", 20000),
          E12("ECF-A", 12, 250, 1, "20240307", 5000),
          E13("ECF-A", 10, "01T1700", 10000),
          E13("ECF-A", 11, "I1", 15000),
          E13("ECF-A", 11, "N1", 5000),
          E13("ECF-A", 12, "F1", 3000),
          E13("ECF-A", 12, "01S0500", 2000),
          E15("ECF-A", 41, 1, "P1", "PRODUTO UM", 1000, 4000, 4000, "01T1700"),
          E15("ECF-A", 42, 1, "P1", "PRODUTO UM", 1000, 4000, 4000, "01T1700"),
          E15("ECF-A", 43, 1, "P1", "PRODUTO UM", 1000, 2000, 2000, "01T1700"),
          E15("ECF-A", 44, 1, "P4", "PRODUTO QUATRO", 500, 1000, 500, "01T1700"),
          // Wholly cancelled: counts nowhere.
          E15("ECF-A", 43, 2, "P1", "PRODUTO UM", 1000, 9900, 9900, "01T1700", "S"),
          E15("ECF-A", 101, 1, "P2", "PRODUTO DOIS", 2000, 7500, 15000, "I1"),
          E15("ECF-A", 190, 1, "P3", "PRODUTO TRÊS", 3000, 1000, 3000, "F1"),
          EAD()};
}

class ImportacaoPAFECF : public teste::TExecucaoSpedTeste {
protected:
  ImportacaoPAFECF() : TExecucaoSpedTeste("paf-ecf") {}
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
  std::vector<std::string> FPerguntas, FRetidasPAF;
  int FProximoCupom = 1;
  bool FConfirma = true;

  void SetUp() override {
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF, BDCODIBGE) VALUES (3550308, 'São Paulo', 26, 3550308)");
    for (const auto& [e, n, c] : {std::tuple{1, "Matriz", "12.345.678/0001-95"}, std::tuple{4, "Outra", "98.765.432/0001-98"}})
      SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED, BDPERFILSPED) "
          "VALUES (" + std::to_string(e) + ", '" + n + "', 3550308, 26, '" + c + "', 1, 1)");
    teste::NaturezasSpedTeste(Con(), {5102000, 5405000, 5933000});
    TPackagesUtil::RegistraTela(cTelaCupomPAF, [this](const TPedidoTela& p) {
      auto* h = static_cast<TDadosInicializacaoMGR*>(p.FObjetos.at(0).FObjeto);
      FPerguntas.push_back(std::to_string(h->GetNrMaq()) + "@" + FormatDateTime("dd/mm/yyyy", h->GetDataEmi()));
      h->SetNumCupIni(FProximoCupom);
      h->SetRetorno(true);
    });
    TManipuladorTela wConfirma = ManipuladorConfirmacaoSemTela("TUtilImportacao_Sintegra_Treeview", &FRetidasPAF);
    TPackagesUtil::RegistraTela(cTelaRevisaoPAFTeste, [this, wConfirma](const TPedidoTela& p) {
      if (FConfirma) wConfirma(p);
    });
  }
  void TearDown() override {
    TPackagesUtil::RemoveTela(cTelaCupomPAF);
    TPackagesUtil::RemoveTela(cTelaRevisaoPAFTeste);
  }

  // An attended run of the files into prEmpresa for March 2024 (February with prFevereiro), with the
  // natures of the three kinds of sale; the review confirms.
  std::unique_ptr<TImportacaoPAFECFMGR> Importa(int prEmpresa, const std::vector<std::string>& prArquivos,
                                                bool prFevereiro = false, int prPacote = 0) {
    FRetidasPAF.clear();
    std::unique_ptr<TImportacaoPAFECFMGR> w(TImportacaoPAFECFMGR::CreateMgr(nullptr));
    w->SetCodEmp(prEmpresa);
    w->SetDataIni(prFevereiro ? EncodeDate(2024, 2, 1) : EncodeDate(2024, 3, 1));
    w->SetDataFim(prFevereiro ? EncodeDate(2024, 2, 29) : EncodeDate(2024, 3, 31));
    w->SetArquivos(prArquivos);
    w->SetCodNat(5102000);
    w->SetCodNatST(5405000);
    w->SetCodNatISS(5933000);
    w->SetPacote(prPacote);
    w->Execute();
    return w;
  }
  std::vector<std::string> Mensagens(TImportacaoPAFECFMGR& w) {
    std::vector<std::string> r;
    for (const auto& i : w.GetInconsistencias()->Itens()) r.push_back(i.FMensagem);
    return r;
  }

  // Stored readings of a company: serial, date, CRZ, first and last coupon, gross, initial and final
  // grand total, exempt, not taxed, ST, ISS, ISS rate, not taxed ISS.
  std::vector<std::string> Leituras(int prEmp) {
    return Linhas("SELECT M.BDSERIEMAQ, CAST(Z.BDDATAREDZ AS VARCHAR(10)), Z.BDPOSCRZ, Z.BDNUMCUPINI, Z.BDNUMCUPFIN, "
                  "CAST(Z.BDVALVENBRU AS NUMERIC(18,2)), CAST(Z.BDVALGTFINAL - Z.BDVALVENBRU AS NUMERIC(18,2)), "
                  "CAST(Z.BDVALGTFINAL AS NUMERIC(18,2)), CAST(Z.BDISENTASICMS AS NUMERIC(18,2)), CAST(Z.BDNAOINCIDICMS "
                  "AS NUMERIC(18,2)), CAST(Z.BDSTICMS AS NUMERIC(18,2)), CAST(Z.BDISSQN AS NUMERIC(18,2)), "
                  "CAST(Z.BDALIQISSQN AS NUMERIC(18,2)), CAST(Z.BDNAOINCIDISS AS NUMERIC(18,2)) FROM OKA_EMP_TREDZ Z "
                  "JOIN OKA_BASE_TCADMAQMRC M ON M.BDCODEMP = Z.BDCODEMP AND M.BDORDEMMAQ = Z.BDORDEMMAQ WHERE "
                  "Z.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, 2");
  }
  std::vector<std::string> Maquinas(int prEmp) {
    return Linhas("SELECT BDNRMAQ, BDSERIEMAQ, CAST(BDVALGTINI AS NUMERIC(18,2)) FROM OKA_BASE_TCADMAQMRC WHERE "
                  "BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 2");
  }
  // Per-CFOP lines: date, order, nature, rate, base, ICMS, exempt, other, accounting value.
  std::vector<std::string> LinhasCFOP(int prEmp) {
    return Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), V.BDORDEMVARCFOP, V.BDCODNAT, CAST(V.BDALIQICMS AS "
                  "NUMERIC(18,2)), CAST(V.BDBASEICMS AS NUMERIC(18,2)), CAST(V.BDVLRICMS AS NUMERIC(18,2)), "
                  "CAST(V.BDISENTASICMS AS NUMERIC(18,2)), CAST(V.BDOUTRASICMS AS NUMERIC(18,2)), CAST(V.BDVLRCONTAB AS "
                  "NUMERIC(18,2)) FROM OKA_EMP_TREDZVARCFOP V JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = V.BDCODEMP AND "
                  "Z.BDCHAVE = V.BDCHAVE WHERE V.BDCODEMP = " + std::to_string(prEmp) + " ORDER BY 1, 2");
  }
  // Rate rows, item totals by rate, item totals and analytic rows.
  std::vector<std::string> Detalhes(int prEmp) {
    const std::string e = std::to_string(prEmp);
    const std::string wZ = " JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = T.BDCODEMP AND Z.BDCHAVE = T.BDCHAVE WHERE T.BDCODEMP = " + e;
    std::vector<std::string> r;
    for (const std::string& q :
         {"SELECT 'ALIQ', CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMICMS, CAST(T.BDBASEICMS AS NUMERIC(18,2)), "
          "CAST(T.BDALIQICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS AS NUMERIC(18,2)) FROM OKA_EMP_TREDZVARALIQ T" + wZ +
              " ORDER BY 2, 3",
          "SELECT 'C425ALIQ', CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMICMS, T.BDORDEMC425, T.BDNUMTOT, "
          "CAST(T.BDQTDACU AS NUMERIC(18,3)), CAST(T.BDVLRACU AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC425ALIQ T" + wZ +
              " ORDER BY 2, 3, 4",
          "SELECT 'C425', CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMTOT, T.BDORDEMC425, T.BDNUMTOT, CAST(T.BDQTDACU AS "
          "NUMERIC(18,3)), CAST(T.BDVLRACU AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC425 T" + wZ + " ORDER BY 2, 3, 4",
          "SELECT 'C490', CAST(Z.BDDATAREDZ AS VARCHAR(10)), T.BDORDEMTOT, (SELECT C.BDCSTICMS FROM OKA_BASE_TTABCSTICMS C "
          "WHERE C.BDCODCSTICMS = T.BDCODCSTICMS), T.BDCODNAT, CAST(T.BDALIQTOT AS "
          "NUMERIC(18,2)), CAST(T.BDVLROPER AS NUMERIC(18,2)), CAST(T.BDBASEICMS AS NUMERIC(18,2)), CAST(T.BDVLRICMS "
          "AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC490 T" + wZ + " ORDER BY 2, 3"})
      for (const std::string& l : Linhas(q)) r.push_back(l);
    return r;
  }
  int ContaLeituras(int prEmp) {
    return Con().ValorSQL("SELECT COUNT(*) FROM OKA_EMP_TREDZ WHERE BDCODEMP = " + std::to_string(prEmp)).AsInteger();
  }
};

// February stores ECF-A's first reading (the user gives its first coupon); March continues it: the
// grand totals 1.000 → 1.100 → 1.300 → 1.350 and the first coupons 41, 101, 181, with no question.
// The totalisers reach their columns, rate row, per-CFOP lines, analytic rows and item totals. The
// same March file again: every reading told as stored, kept back, none stored twice. Company 4 gets
// the same rows of its own (its items sent one row a packet) and leaves company 1's alone.
TEST_F(ImportacaoPAFECF, ReadingsOfTheMonthContinueTheStoredOnesAndAreNeverStoredTwice) {
  const std::vector<std::string> wLeituras = {
      "ECF-A|2024-02-28|9|1|40|50|950|1000|50|null|null|null|null|null",
      "ECF-A|2024-03-05|10|41|100|100|1000|1100|null|null|null|null|null|null",
      "ECF-A|2024-03-06|11|101|180|200|1100|1300|150|50|null|null|null|null",
      "ECF-A|2024-03-07|12|181|250|50|1300|1350|null|null|30|20|5|null"};
  const std::vector<std::string> wCFOP = {
      "2024-02-28|1|5102000|null|null|null|50|null|50",
      "2024-03-05|1|5102000|17|100|17|null|null|100",
      "2024-03-06|1|5102000|null|null|null|150|50|200",
      "2024-03-07|1|5405000|null|null|null|null|30|30",
      "2024-03-07|2|5933000|null|null|null|null|20|20"};
  const std::vector<std::string> wDetalhes = {
      "ALIQ|2024-03-05|1|100|17|17",
      "C425ALIQ|2024-03-05|1|1|1|3|100",
      "C425ALIQ|2024-03-05|1|2|1|0,5|5",
      "C425|2024-03-06|6|1|1|2|150",
      "C425|2024-03-07|5|1|1|3|30",
      "C490|2024-02-28|1|040|5102000|0|50|0|0",
      "C490|2024-03-05|1|000|5102000|17|100|100|17",
      "C490|2024-03-06|1|040|5102000|0|150|0|0",
      "C490|2024-03-06|2|041|5102000|0|50|0|0",
      "C490|2024-03-07|1|060|5405000|0|30|0|0"};
  for (const auto& [wEmp, wCNPJ, wPacote] : std::vector<std::tuple<int, std::string, int>>{{1, cCNPJ1, 10000}, {4, cCNPJ4, 1}}) {
    SCOPED_TRACE(wEmp);
    FPerguntas.clear();
    FProximoCupom = 1;
    Importa(wEmp, {Grava(Fevereiro(wCNPJ))}, true, wPacote);
    EXPECT_EQ(FPerguntas, (std::vector<std::string>{"1@28/02/2024"}));
    const std::string wMarco = Grava(Marco(wCNPJ));
    FPerguntas.clear();
    auto w = Importa(wEmp, {wMarco}, false, wPacote);
    EXPECT_TRUE(FPerguntas.empty());
    EXPECT_TRUE(FRetidasPAF.empty()) << FRetidasPAF.front();
    EXPECT_EQ(Leituras(wEmp), wLeituras);
    EXPECT_EQ(Maquinas(wEmp), (std::vector<std::string>{"1|ECF-A|950"}));
    EXPECT_EQ(LinhasCFOP(wEmp), wCFOP);
    EXPECT_EQ(Detalhes(wEmp), wDetalhes);
    ConfereLivros();
    // Again: each reading is told and kept back.
    auto w2 = Importa(wEmp, {wMarco}, false, wPacote);
    EXPECT_EQ(teste::ContaTextosSpedTeste(Mensagens(*w2), "já gravada na base"), 3);
    EXPECT_EQ(FRetidasPAF, (std::vector<std::string>{"MRC: 3 documento(s) inconsistente(s) mantido(s) na importação."}));
    EXPECT_EQ(Leituras(wEmp), wLeituras);
    EXPECT_EQ(LinhasCFOP(wEmp), wCFOP);
    EXPECT_EQ(Detalhes(wEmp), wDetalhes);
    ConfereLivros();
  }
  EXPECT_EQ(Leituras(1), wLeituras);
  EXPECT_EQ(Detalhes(1), wDetalhes);
}

// A file of another company between two good ones: one attention naming it, both good files
// imported. Their machines chain apart, each asked once for its first coupon, and the second
// machine's initial grand total comes from its own E11, not from the first machine's.
TEST_F(ImportacaoPAFECF, AnotherCompanysFileIsToldAndTheMachinesOfTheGoodOnesChainApart) {
  const std::string a = Grava({E00("ECF-A"), E01("ECF-A", 1, cCNPJ1, "20240305", "20240306"), E11("ECF-A", 11, 1, 180, 500000),
                               E12("ECF-A", 10, 100, 1, "20240305", 10000), E12("ECF-A", 11, 180, 1, "20240306", 20000),
                               E13("ECF-A", 10, "I1", 10000), E13("ECF-A", 11, "I1", 20000), EAD()});
  const std::string b = Grava({E00("ECF-X"), E01("ECF-X", 7, cCNPJ4, "20240305", "20240305"), E11("ECF-X", 1, 1, 10, 1000),
                               E12("ECF-X", 1, 10, 1, "20240305", 1000), EAD()});
  const std::string c = Grava({E00("ECF-B"), E01("ECF-B", 2, cCNPJ1, "20240305", "20240305"), E11("ECF-B", 3, 1, 30, 70000),
                               E12("ECF-B", 3, 30, 1, "20240305", 4000), E13("ECF-B", 3, "I1", 4000), EAD()});
  FProximoCupom = 5;
  auto w = Importa(1, {a, b, c});
  EXPECT_EQ(FPerguntas, (std::vector<std::string>{"1@05/03/2024", "2@05/03/2024"}));
  const std::string wNomeB = std::filesystem::path(b).filename().string();
  EXPECT_EQ(teste::ContaTextosSpedTeste(Mensagens(*w), "Arquivo não importado: '" + wNomeB +
                                                           "', CNPJ '98.765.432/0001-98' do arquivo diferente do CNPJ "
                                                           "da empresa '12.345.678/0001-95'"),
            1);
  EXPECT_EQ(Mensagens(*w).size(), 1u);
  EXPECT_EQ(Leituras(1), (std::vector<std::string>{
                             "ECF-A|2024-03-05|10|5|100|100|4700|4800|100|null|null|null|null|null",
                             "ECF-A|2024-03-06|11|101|180|200|4800|5000|200|null|null|null|null|null",
                             "ECF-B|2024-03-05|3|5|30|40|660|700|40|null|null|null|null|null"}));
  EXPECT_EQ(Maquinas(1), (std::vector<std::string>{"1|ECF-A|4700", "2|ECF-B|660"}));
  EXPECT_EQ(ContaLeituras(4), 0);
  ConfereLivros();
}

// What single records make, each case in a file of its own of one reading (gross 10,00 unless told).
TEST_F(ImportacaoPAFECF, TotalisersOfOneReadingReachTheirColumnsAndLines) {
  struct TCaso {
    const char* Nome;
    std::vector<std::string> Registros;  // after the reading's E12
    long long Bruta;
    std::vector<std::string> Leitura, CFOP, C490;
    int Enquadramento = 3;  // federal framework of the company (1: Simples Nacional, ICMS not imported)
  };
  const std::vector<TCaso> wCasos = {
      {"NS1", {E13("ECF-A", 5, "NS1", 1000)}, 1000,
       {"ECF-A|2024-03-05|5|1|20|10|0|10|null|null|null|null|null|10"}, {}, {}},
      {"N1", {E13("ECF-A", 5, "N1", 1000)}, 1000,
       {"ECF-A|2024-03-05|5|1|20|10|0|10|null|10|null|null|null|null"},
       {"2024-03-05|1|5102000|null|null|null|null|10|10"},
       {"C490|2024-03-05|1|041|5102000|0|10|0|0"}},
      {"FS1", {E13("ECF-A", 5, "FS1", 1000)}, 1000,
       {"ECF-A|2024-03-05|5|1|20|10|0|10|null|null|null|10|null|null"},
       {"2024-03-05|1|5933000|null|null|null|null|10|10"}, {}},
      {"venda zero", {}, 0, {"ECF-A|2024-03-05|5|1|20|0|0|0|null|null|null|null|null|null"},
       {"2024-03-05|1|5102000|null|null|null|null|null|null"}, {}},
      {"dois isentos", {E13("ECF-A", 5, "I1", 600), E13("ECF-A", 5, "I2", 400)}, 1000,
       {"ECF-A|2024-03-05|5|1|20|10|0|10|10|null|null|null|null|null"},
       {"2024-03-05|1|5102000|null|null|null|10|null|10"},
       {"C490|2024-03-05|1|040|5102000|0|10|0|0"}},
      {"01T1700 tributado", {E13("ECF-A", 5, "01T1700", 10000)}, 10000,
       {"ECF-A|2024-03-05|5|1|20|100|0|100|null|null|null|null|null|null"},
       {"2024-03-05|1|5102000|17|100|17|null|null|100"},
       {"C490|2024-03-05|1|000|5102000|17|100|100|17"}},
      {"01T1700 do Simples sem o ICMS", {E13("ECF-A", 5, "01T1700", 10000)}, 10000,
       {"ECF-A|2024-03-05|5|1|20|100|0|100|null|100|null|null|null|null"},
       {"2024-03-05|1|5102000|null|null|null|null|100|100"},
       {"C490|2024-03-05|1|000|5102000|0|100|0|0"}, 1},
  };
  int wEmp = 10;
  for (const TCaso& c : wCasos) {
    SCOPED_TRACE(c.Nome);
    ++wEmp;
    const std::string wCNPJ = "1111111100" + std::to_string(wEmp) + "00";
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID, BDCODUF, BDCNPJEMP, BDCODCONFICMSSPED, BDPERFILSPED) "
        "VALUES (" + std::to_string(wEmp) + ", 'Caso', 3550308, 26, '" + wCNPJ + "', 1, 2)");
    SQL("UPDATE TEMPRESAS SET BDCODENQFED = " + std::to_string(c.Enquadramento) + " WHERE BDCODEMP = " +
        std::to_string(wEmp));
    std::vector<std::string> r = {E00("ECF-A"), E01("ECF-A", 1, wCNPJ, "20240305", "20240305"),
                                  E11("ECF-A", 5, 1, 20, c.Bruta), E12("ECF-A", 5, 20, 1, "20240305", c.Bruta)};
    r.insert(r.end(), c.Registros.begin(), c.Registros.end());
    r.push_back(E15("ECF-A", 20, 1, "P9", "CANCELADO", 1000, 500, 500, "I1", "S"));
    r.push_back(EAD());
    Importa(wEmp, {Grava(r)});
    EXPECT_TRUE(FRetidasPAF.empty()) << FRetidasPAF.front();
    EXPECT_EQ(Leituras(wEmp), c.Leitura);
    EXPECT_EQ(LinhasCFOP(wEmp), c.CFOP);
    std::vector<std::string> wC490;
    for (const std::string& l : Detalhes(wEmp)) {
      EXPECT_EQ(l.rfind("C425", 0), std::string::npos) << l;
      if (l.rfind("C490", 0) == 0) wC490.push_back(l);
    }
    EXPECT_EQ(wC490, c.C490);
    ConfereLivros();
  }
}

// Every rate totaliser of a file comes before its first item: each item total by rate goes under its
// own reading and rate row, not under the last totaliser's (two readings, two rates each).
TEST_F(ImportacaoPAFECF, ItemsByRateGoUnderTheirOwnReadingAndRate) {
  Importa(1, {Grava({E01("ECF-A", 1, cCNPJ1, "20240305", "20240306"), E11("ECF-A", 2, 1, 40, 0),
                     E12("ECF-A", 1, 20, 1, "20240305", 3000), E12("ECF-A", 2, 40, 1, "20240306", 7000),
                     E13("ECF-A", 1, "01T1700", 1000), E13("ECF-A", 1, "02T1200", 2000),
                     E13("ECF-A", 2, "01T1700", 3000), E13("ECF-A", 2, "02T1200", 4000),
                     E15("ECF-A", 1, 1, "P1", "UM", 1000, 1000, 1000, "01T1700"),
                     E15("ECF-A", 2, 1, "P2", "DOIS", 1000, 2000, 2000, "02T1200"),
                     E15("ECF-A", 21, 1, "P1", "UM", 1000, 3000, 3000, "01T1700"),
                     E15("ECF-A", 22, 1, "P2", "DOIS", 1000, 4000, 4000, "02T1200"), EAD()})});
  std::vector<std::string> wItens;
  for (const std::string& l : Detalhes(1))
    if (l.rfind("ALIQ", 0) == 0 || l.rfind("C425ALIQ", 0) == 0) wItens.push_back(l);
  EXPECT_EQ(wItens, (std::vector<std::string>{"ALIQ|2024-03-05|1|10|17|1,7", "ALIQ|2024-03-05|2|20|12|2,4",
                                              "ALIQ|2024-03-06|1|30|17|5,1", "ALIQ|2024-03-06|2|40|12|4,8",
                                              "C425ALIQ|2024-03-05|1|1|1|1|10", "C425ALIQ|2024-03-05|2|1|2|1|20",
                                              "C425ALIQ|2024-03-06|1|1|1|1|30", "C425ALIQ|2024-03-06|2|1|2|1|40"}));
  ConfereLivros();
}

// The items of the readings register their products as the other imports do: the company's link of
// each file code with its description and unit, once; the item totals take its product. A second
// run of the file finds them and registers none again; the other company has none.
TEST_F(ImportacaoPAFECF, ItemsRegisterTheirProductsOnce) {
  const std::vector<std::string> wArquivo = {
      E01("ECF-A", 1, cCNPJ1, "20240305", "20240305"), E11("ECF-A", 1, 1, 20, 0),
      E12("ECF-A", 1, 20, 1, "20240305", 4000), E13("ECF-A", 1, "01T1700", 3000), E13("ECF-A", 1, "F1", 1000),
      E15("ECF-A", 1, 1, "P1", "PRODUTO UM", 1000, 1000, 1000, "01T1700"),
      E15("ECF-A", 2, 1, "P2", "PRODUTO DOIS", 1000, 2000, 2000, "01T1700"),
      E15("ECF-A", 3, 1, "P1", "PRODUTO UM", 1000, 1000, 1000, "F1"), EAD()};
  const std::vector<std::string> wProdutos = {"P1|PRODUTO UM|UN", "P2|PRODUTO DOIS|UN"};
  auto Produtos = [&](int prEmp) {
    return Linhas("SELECT TRIM(V.BDCODSAIDA), V.BDDESCPROD, U.BDAPEUNIMED FROM TCADPRO_VINC V LEFT JOIN "
                  "TUNIDADEMEDIDA U ON U.BDCODUNIMED = V.BDCODUNIMED WHERE V.BDCODEMP = " + std::to_string(prEmp) +
                  " ORDER BY 1");
  };
  // The item rows with the file code of their product (none without one).
  auto Itens = [&] {
    return Linhas("SELECT 'C425', TRIM(V.BDCODSAIDA), C.BDORDEMTOT, CAST(C.BDVLRACU AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TREDZC425 C LEFT JOIN TCADPRO_VINC V ON V.BDCODEMP = C.BDCODEMP AND V.BDCODPROD = "
                  "C.BDCODPROD WHERE C.BDCODEMP = 1 UNION ALL SELECT 'ALIQ', TRIM(V.BDCODSAIDA), C.BDORDEMTOT, "
                  "CAST(C.BDVLRACU AS NUMERIC(18,2)) FROM OKA_EMP_TREDZC425ALIQ C LEFT JOIN TCADPRO_VINC V ON "
                  "V.BDCODEMP = C.BDCODEMP AND V.BDCODPROD = C.BDCODPROD WHERE C.BDCODEMP = 1 ORDER BY 1, 2");
  };
  Importa(1, {Grava(wArquivo)});
  EXPECT_TRUE(FRetidasPAF.empty()) << FRetidasPAF.front();
  EXPECT_EQ(Produtos(1), wProdutos);
  const std::vector<std::string> wItens = {"ALIQ|P1|1|10", "ALIQ|P2|1|20", "C425|P1|5|10"};
  EXPECT_EQ(Itens(), wItens);
  ConfereLivros();
  const std::string wVinculos = Linhas("SELECT COUNT(*) FROM TCADPRO_VINC").at(0);
  Importa(1, {Grava(wArquivo)});
  EXPECT_EQ(Produtos(1), wProdutos);
  EXPECT_EQ(Linhas("SELECT COUNT(*) FROM TCADPRO_VINC").at(0), wVinculos);
  EXPECT_EQ(Itens(), wItens);
  EXPECT_TRUE(Produtos(4).empty());
  ConfereLivros();
}

// The company's stored products are read once a run: a file code finds the company's product of
// that code (a stored code with trailing blanks too), never another company's; a new product takes
// a code above every stored one of any company, read again by each run (a link written meanwhile by
// a program of before the numbering counts for the next run).
TEST_F(ImportacaoPAFECF, ItemsFindTheStoredProductsAndNewOnesTakeCodesAboveEveryStoredOne) {
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD) VALUES (1, '950', 'P5  ', 'CINCO')");
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD) VALUES (4, '900', 'P1', 'DA OUTRA')");
  auto Arquivo = [this](const char* prDia, int prCRZ, const std::vector<const char*>& prCodigos) {
    std::vector<std::string> r = {E01("ECF-A", 1, cCNPJ1, prDia, prDia), E11("ECF-A", prCRZ, 1, 20 * prCRZ, 0),
                                  E12("ECF-A", prCRZ, 20 * prCRZ, 1, prDia, 1000 * static_cast<long long>(prCodigos.size())),
                                  E13("ECF-A", prCRZ, "01T1700", 1000 * static_cast<long long>(prCodigos.size()))};
    int wCOO = 20 * prCRZ - 10;
    for (const char* c : prCodigos) r.push_back(E15("ECF-A", ++wCOO, 1, c, c, 1000, 1000, 1000, "01T1700"));
    r.push_back(EAD());
    return Grava(r);
  };
  auto Produtos = [&] {
    return Linhas("SELECT V.BDCODEMP, V.BDCODPROD, TRIM(V.BDCODSAIDA) FROM TCADPRO_VINC V ORDER BY 1, 2");
  };
  auto Itens = [&] {
    return Linhas("SELECT CAST(Z.BDDATAREDZ AS VARCHAR(10)), C.BDCODPROD, CAST(C.BDVLRACU AS NUMERIC(18,2)) FROM "
                  "OKA_EMP_TREDZC425ALIQ C JOIN OKA_EMP_TREDZ Z ON Z.BDCODEMP = C.BDCODEMP AND Z.BDCHAVE = C.BDCHAVE "
                  "WHERE C.BDCODEMP = 1 ORDER BY 1, 2");
  };
  Importa(1, {Arquivo("20240305", 1, {"P5", "P1"})});
  EXPECT_TRUE(FRetidasPAF.empty()) << FRetidasPAF.front();
  EXPECT_EQ(Produtos(), (std::vector<std::string>{"1|950|P5", "1|951|P1", "4|900|P1"}));
  SQL("INSERT INTO TCADPRO_VINC (BDCODEMP, BDCODPROD, BDCODSAIDA, BDDESCPROD) VALUES (4, '980', 'Q', 'ANTIGO')");
  Importa(1, {Arquivo("20240306", 2, {"P9", "P1", "P5"})});
  EXPECT_TRUE(FRetidasPAF.empty()) << FRetidasPAF.front();
  EXPECT_EQ(Produtos(), (std::vector<std::string>{"1|950|P5", "1|951|P1", "1|981|P9", "4|900|P1", "4|980|Q"}));
  EXPECT_EQ(Itens(), (std::vector<std::string>{"2024-03-05|950|10", "2024-03-05|951|10", "2024-03-06|950|10",
                                               "2024-03-06|951|10", "2024-03-06|981|10"}));
  ConfereLivros();
}

// Profile A: the coupons of a reading and their items. The discount of 1,00 on a coupon of three
// items of 10,00 (net total 29,00) is apportioned: 9,67, 9,67 and the last takes the rest, 9,66. A
// COO met twice: its items go to the later coupon.
TEST_F(ImportacaoPAFECF, CouponsOfAProfileACompanyKeepTheirItemsWithTheDiscountApportioned) {
  SQL("UPDATE TEMPRESAS SET BDPERFILSPED = 0 WHERE BDCODEMP = 1");
  SQL("INSERT INTO OKA_BASE_TEMPPARINTEG (BDCODEMP, BDREFEMP, BDRATDESCPAF, BDRATACREPAF) VALUES (1, 202401, 'TRUE', "
      "'FALSE')");
  Importa(1, {Grava({E01("ECF-A", 1, cCNPJ1, "20240305", "20240305"), E11("ECF-A", 1, 1, 50, 0),
                     E12("ECF-A", 1, 50, 1, "20240305", 3600), E13("ECF-A", 1, "01T1700", 3600),
                     E14("ECF-A", 41, "20240305", 100, 0, 2900), E14("ECF-A", 42, "20240305", 0, 0, 500),
                     E14("ECF-A", 42, "20240305", 0, 0, 700),
                     E15("ECF-A", 41, 1, "P1", "UM", 1000, 1000, 1000, "01T1700"),
                     E15("ECF-A", 41, 2, "P2", "DOIS", 1000, 1000, 1000, "01T1700"),
                     E15("ECF-A", 41, 3, "P3", "TRÊS", 1000, 1000, 1000, "01T1700"),
                     E15("ECF-A", 42, 1, "P1", "UM", 1000, 700, 700, "01T1700"), EAD()})});
  EXPECT_TRUE(FRetidasPAF.empty()) << FRetidasPAF.front();
  EXPECT_EQ(Linhas("SELECT D.BDORDEMDOCECF, D.BDNUMDOCCOO, CAST(D.BDVALTOT AS NUMERIC(18,2)), CAST(D.BDDESCONTOTOT AS "
                   "NUMERIC(18,2)) FROM OKA_EMP_TDOCECF D WHERE D.BDCODEMP = 1 ORDER BY 1"),
            (std::vector<std::string>{"1|41|29|1", "2|42|5|0", "3|42|7|0"}));
  EXPECT_EQ(Linhas("SELECT I.BDORDEMDOCECF, I.BDCODNAT, CAST(I.BDVLRTOTPRO AS NUMERIC(18,2)) FROM OKA_EMP_TITEMDOCECF I "
                   "WHERE I.BDCODEMP = 1 ORDER BY 1, I.BDORDEMITEM"),
            (std::vector<std::string>{"1|5102000|9,67", "1|5102000|9,67", "1|5102000|9,66", "3|5102000|7"}));
  ConfereLivros();
}

// A file with its machine and counters but no reading (E01, E11, EAD): one zero reading of the
// file's first date with the E11 counters, and its one per-CFOP line.
TEST_F(ImportacaoPAFECF, AFileWithoutReadingsMakesOneZeroReading) {
  Importa(1, {Grava({E01("ECF-Z", 3, cCNPJ1, "20240310", "20240310"), E11("ECF-Z", 8, 2, 77, 30000), EAD()})});
  EXPECT_EQ(Leituras(1), (std::vector<std::string>{"ECF-Z|2024-03-10|8|1|77|0|300|300|null|null|null|null|null|null"}));
  EXPECT_EQ(LinhasCFOP(1), (std::vector<std::string>{"2024-03-10|1|5102000|null|null|null|null|null|null"}));
  ConfereLivros();
}

// Unattended (the command), a machine with nothing stored before: no question, its first coupon 1,
// and an attention naming the machine.
TEST_F(ImportacaoPAFECF, UnattendedRunsStartANewMachineAtCouponOneAndSaySo) {
  std::vector<std::string> wMensagens;
  {
    teste::TExecucaoDesassistida d;
    auto w = Importa(1, {Grava({E01("ECF-A", 1, cCNPJ1, "20240305", "20240305"), E11("ECF-A", 1, 1, 20, 1000),
                                E12("ECF-A", 1, 20, 1, "20240305", 1000), E13("ECF-A", 1, "I1", 1000), EAD()})});
    wMensagens = Mensagens(*w);
  }
  EXPECT_TRUE(FPerguntas.empty());
  EXPECT_EQ(teste::ContaTextosSpedTeste(wMensagens, "Máquina 1 (série ECF-A): sem redução Z anterior gravada"), 1);
  EXPECT_EQ(Leituras(1), (std::vector<std::string>{"ECF-A|2024-03-05|1|1|20|10|0|10|10|null|null|null|null|null"}));
}

}  // namespace ImportacaoPAFECFTest_
