// Block M of the EFD Contribuições file copied from the stored block M assessment, through the
// export run as the user starts it: the credit, contribution, deferral and revenue-without-
// contribution registers with their details, the guides paid, credit control, a rectifying file,
// the periods before 2019 and up to 2023; and the same company exported again without the
// assessment (block M built in memory), another company keeping its own.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/TelaContribuicoes.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/rtl/DateTime.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita::contribuicoes {
namespace BlocoMArmazenadoTest_ {

using teste_contribuicoes::TPasta;
using teste_contribuicoes::TTela;

std::string S(int v) { return std::to_string(v); }

// A line of the file (Latin-1) as the program's text.
std::string Utf8(const std::string& prLatin1) {
  std::string w;
  for (unsigned char ch : prLatin1) {
    if (ch < 0x80) {
      w += static_cast<char>(ch);
    } else {
      w += static_cast<char>(0xC0 | (ch >> 6));
      w += static_cast<char>(0x80 | (ch & 0x3F));
    }
  }
  return w;
}

class BlocoMArmazenado : public ::testing::Test {
protected:
  void SetUp() override {
    for (const char* s : {
             "insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (1, '01')",
             "insert into OKA_BASE_TTABCSOCIAL_4_3_5 (BDCODCSOCIAL, BDCODCSOCIALEXP) values (4, '04')",
             "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (101, '101')",
             "insert into OKA_BASE_TTAB_4_3_6 (BDCODCRE_4_3_6, BDCODEXPCRE) values (105, '105')",
             "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (1, '01')",
             "insert into OKA_BASE_TNATBCPISCOFINS (BDCODNATBC, BDREGEXP) values (13, '13')",
             "insert into OKA_BASE_TTABCODAJUEFDC (BDCODAJUEFDC, BDCODAJUEXP) values (1, '01')",
             "insert into OKA_BASE_TTABCODAJUEFDC (BDCODAJUEFDC, BDCODAJUEXP) values (6, '06')",
             "insert into OKA_BASE_TTABAJU_4_3_18 (BDCOD_AJ_BC, BDCOD_AJ_BC_EXP) values (1, '01')",
             "insert into OKA_BASE_TTABNATCREDEF (BDCODNATDEF, BDCODNATDEFEXP) values (1, '01')",
             "insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC) values (1, 101)",
             "insert into OKA_BASE_TTAB_NATREC (BDCODNATREC, BDNATREC) values (2, 102)",
             "insert into PLANOS_TPLA (BDCODPLAPADRAO, BDCODTPLA, BDNOMTPLA, BDCTALON) values (3, 4411, 'Receitas', 44)",
             // The account's referential account in 2024, in the companies' referential chart 1.
             "insert into PLANOS_TPLA_ECF (BDANO, BDCODPLAPADRAO, BDCODTPLA, BDCODPLAPADRAOREF, BDCODTPLAREF)"
             " values (2024, 3, 4411, 1, 9001)",
             "insert into PLANOS_TPLA_ECF_PADRAO (BDCODPLAPADRAOREF, BDCODTPLAREF, BDNOMCTA, BDTIPCTA, BDCTALON)"
             " values (1, 9001, 'Receitas de vendas', 1, '3.01.01')",
         })
      C().ExecSQL(s);
    for (int e : {1, 2}) {
      C().ExecSQL("insert into TEMPRESAS (BDCODEMP, BDNOMEMP, BDCNPJEMP, BDCODUF, BDCODMATRIZ) values (" + S(e) +
                  ", 'Empresa " + S(e) + " Comercio Ltda', '11.222.333/0001-81', 1, null)");
      C().ExecSQL("insert into TEMPRESAS_REF (BDCODEMP, BDREFEMP, BDCODPLAPADRAOREF) values (" + S(e) + ", 201001, 1)");
      teste::TCenarioLivros::RegistraCadastroFederal(C(), e);
      TComponent wDono(nullptr);
      auto* m = TOKA_INT_TSPED_PIS_COFINSMGR::CreateMgr(&wDono, true);
      m->getSelect_Edit(e, 1);
      m->Append();
      m->SetCODEMP(e);
      m->SetCODIGO(1);
      m->SetREFERENCIA(201001);
      m->SetINCTRIB(1);
      m->SetCODCRIT(3);  // document by document
      m->Post();
    }
  }
  TConexaoBanco& C() { return FBanco.Conexao(); }

  // The keys of a stored register row: period 1, the company as its own head office.
  static std::string Chave(int prEmp, int prQuadro, int prRef, int prChave, int prRet = 0) {
    return "1, " + S(prEmp) + ", " + S(prEmp) + ", " + S(prQuadro) + ", " + S(prRef) + ", " + S(prChave) + ", " +
           S(prRet);
  }
  static constexpr const char* cChave =
      "BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDCODQUADRO, BDREFERENCIA, BDCHAVE, BDRETIFICADORA";
  void Insere(const std::string& prTabela, const std::string& prColunas, const std::string& prChave,
              const std::string& prValores) {
    C().ExecSQL("insert into " + prTabela + " (" + cChave + (prColunas.empty() ? "" : ", " + prColunas) +
                ") values (" + prChave + (prValores.empty() ? "" : ", " + prValores) + ")");
  }
  // M200 (quadro 15) and M600 (33): fields 2 to 13, field 13 the total to pay.
  void Campos(int prEmp, int prRef, int prRet, int prTotal, int prQuadro = 15) {
    for (int n = 2; n <= 13; ++n)
      C().ExecSQL("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO,"
                  " BDNUMCAMPO, BDVALOR, BDRETIFICADORA) values (1, " +
                  S(prEmp) + ", " + S(prEmp) + ", " + S(prRef) + ", " + S(prQuadro) + ", " + S(n) + ", " +
                  S(n == 13 || n == 12 || n == 9 ? prTotal : 0) + ", " + S(prRet) + ")");
  }
  // An M210 (quadro 19) with its contribution.
  void M210(int prEmp, int prRef, int prChave, int prSocial, const char* prAliq, const char* prAliqQuant,
            const char* prQuant, int prRet = 0) {
    Insere("OKA_EMP_TBLOCOM210_M610",
           "BDCODCSOCIAL, BDALIQ, BDALIQ_QUANT, BDVL_REC_BRT, BDVL_BC_CONT, BDVL_AJUS_ACRES_BC, BDVL_AJUS_REDUC_BC,"
           " BDVL_BC_CONT_AJUS, BDQUANT_BC, BDVL_CONT_APUR, BDVL_AJUS_ACRES, BDVL_AJUS_REDUC, BDVL_CONT_DIFER,"
           " BDVL_CONT_DIFER_ANT, BDVL_CONT_PER",
           Chave(prEmp, 19, prRef, prChave, prRet),
           S(prSocial) + ", " + prAliq + ", " + prAliqQuant + ", 1000, 1000, 0, 0, 1000, " + prQuant +
               ", 6.5, 0, 0, 0, 0, 6.5");
  }
  // The export of company prEmp's month as the user runs it; block M's lines.
  std::vector<std::string> Exporta(int prEmp, TDateTime prIni, bool prRetificadora = false,
                                   std::vector<std::string>* prMensagens = nullptr) {
    return ExportaVarias({prEmp}, prIni, prRetificadora, prMensagens).front();
  }
  // One run for the companies, in their order; block M's lines of each file.
  std::vector<std::vector<std::string>> ExportaVarias(const std::vector<int>& prEmps, TDateTime prIni,
                                                      bool prRetificadora = false,
                                                      std::vector<std::string>* prMensagens = nullptr) {
    TPasta wPasta;
    wPasta.BlocoMDosDocumentos = false;  // the block M rows are the fixture's, the month has no documents
    TRespondedorRoteiro wResp;
    TInstalaRespondedor wInst(wResp);
    TTela t(wPasta.Texto(), prEmps, prIni);
    t.Retificadora->SetChecked(prRetificadora);
    t.Exp->Execute();
    if (prMensagens) *prMensagens = t.Mensagens();
    std::vector<std::vector<std::string>> wArquivos;
    for (int e : prEmps) {
      const std::string wNome = "SPED_CONTRIBUICOES_" + std::string(6 - S(e).size(), '0') + S(e) + "_" +
                                FormatDateTime("mmyyyy", prIni) + ".txt";
      wArquivos.push_back(Linhas(wPasta.Le(wNome)));  // checked against the layout
    }
    return wArquivos;
  }
  // Block M's lines of a file, as the program's text.
  static std::vector<std::string> Linhas(const std::string& prBytes) {
    std::vector<std::string> w;
    size_t i = 0;
    while (i < prBytes.size()) {
      const size_t f = prBytes.find("\r\n", i);
      if (f == std::string::npos) break;
      if (prBytes.compare(i, 2, "|M") == 0) w.push_back(Utf8(prBytes.substr(i, f - i)));
      i = f + 2;
    }
    return w;
  }
  static bool Tem(const std::vector<std::string>& l, const std::string& prLinha) {
    return std::find(l.begin(), l.end(), prLinha) != l.end();
  }
  static int Quantos(const std::vector<std::string>& l, const std::string& prInicio) {
    return static_cast<int>(std::count_if(l.begin(), l.end(), [&](const std::string& x) { return x.rfind(prInicio, 0) == 0; }));
  }
  void ConfereBanco() {
    EXPECT_TRUE(teste::LivrosConferem(C()));
    EXPECT_EQ(teste::DescreveOrfaos(teste::OrfaosDocumentos(C())), "");
  }
  teste::TBancoTeste FBanco;
};

// Credits: an M100 by rate and one by quantity, their bases, adjustment and its detail.
TEST_F(BlocoMArmazenado, CreditosM100PorAliquotaEPorQuantidade) {
  const int r = 202403;
  Campos(1, r, 0, 0);
  Campos(1, r, 0, 0, 33);
  const std::string c100 = "BDCODCRE_4_3_6, BDIND_CRED_ORI, BDALIQ, BDALIQ_QUANT, BDVL_BC, BDQUANT_BC, BDVL_CRED,"
                           " BDVL_AJUS_ACRES, BDVL_AJUS_REDUC, BDVL_CRED_DIF, BDVL_CRED_DISP, BDIND_DESC_CRED,"
                           " BDVL_CRED_DESC, BDSLD_CRED";
  Insere("OKA_EMP_TBLOCOM100_500", c100, Chave(1, 11, r, 1), "101, '0', 1.65, 0, 0, 0, 16.5, 1, 0, 0, 17.5, '0', 17.5, 0");
  Insere("OKA_EMP_TBLOCOM100_500", c100, Chave(1, 11, r, 2), "105, '0', 0, 0.45, 0, 100, 45, 0, 0, 0, 45, '1', 0, 45");
  const std::string c105 = "BDORDEM, BDCODCRE_4_3_6, BDALIQ, BDCODNATBC, BDCODCSTPIS, BDCODCSTCOF, BDVL_BC_TOT,"
                           " BDVL_BC_CUM, BDVL_BC_NC, BDVL_BC, BDQUANT_BC_TOT, BDQUANT_BC, BDDESC_CRED";
  Insere("OKA_EMP_TBLOCOM105_M505", c105, Chave(1, 11, r, 1),
         "1, 101, 1.65, 13, 50, 50, 1000, 0, 1000, 1000, 7, 0, 'Aluguel de máquinas'");
  Insere("OKA_EMP_TBLOCOM105_M505", c105, Chave(1, 11, r, 2), "1, 105, 0.45, 1, 50, 50, 0, 0, 0, 0, 100, 100, ''");
  Insere("OKA_EMP_TBLOCOM110_M510", "BDORDEM, BDIND_AJ, BDVL_AJ, BDCODAJUEFDC, BDNUM_DOC, BDDESCR_AJ, BDDT_REF",
         Chave(1, 11, r, 1), "1, '1', 1, 1, '77', 'Crédito extemporâneo', '2024-03-20'");
  Insere("OKA_EMP_TBLOCOM115_M515",
         "BDORDEM, BDORDEMDET, BDDET_VALOR_AJ, BDCODCSTPIS, BDCODCSTCOF, BDDET_BC_CRED, BDDET_ALIQ, BDDT_OPER_AJ,"
         " BDDESC_AJ, BDCODPLAPADRAO, BDCODTPLA, BDINFO_COMPL",
         Chave(1, 11, r, 1), "1, 1, 1, 50, 50, 60.61, 1.65, '2024-02-10', 'Nota 77', 3, 4411, ''");
  const std::vector<std::string> l = Exporta(1, EncodeDate(2024, 3, 1));
  EXPECT_TRUE(Tem(l, "|M100|101|0|0,00|1,6500|||16,50|1,00|0,00|0,00|17,50|0|17,50|0,00|")) << l.size();
  // By quantity: no rate, the quantity base with three decimals, M105 matched at 0,4500.
  EXPECT_TRUE(Tem(l, "|M100|105|0|0,00||100,000|0,4500|45,00|0,00|0,00|0,00|45,00|1|0,00|45,00|"));
  EXPECT_TRUE(Tem(l, "|M105|01|50|0,00|0,00|0,00|0,00|100,000|100,000||"));
  // Credit type 101 has no total quantity; nature 13 its fixed description.
  EXPECT_TRUE(Tem(l, "|M105|13|50|1000,00|0,00|1000,00|1000,00||0,000|Outras operações com direito a crédito|"));
  EXPECT_TRUE(Tem(l, "|M110|1|1,00|01|77|Crédito extemporâneo|20032024|"));
  EXPECT_TRUE(Tem(l, "|M115|1,00|50|60,61|1,6500|10022024|Nota 77|44||"));
  // Block M opens with the PIS credits and has one M200 per tax (the stored ones).
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l[0], "|M001|0|");
  EXPECT_EQ(l[1].substr(0, 6), "|M100|");
  EXPECT_EQ(Quantos(l, "|M200|"), 1);
  EXPECT_EQ(Quantos(l, "|M600|"), 1);
  ConfereBanco();
}

// Contribution: M200 from the stored fields, M205 from the guides less the month before, M210
// with M211, M215, M220/M225 and M230; a zero rate with a quantity base.
TEST_F(BlocoMArmazenado, ContribuicaoM200AteM230) {
  const int r = 202403;
  Campos(1, r, 0, 110);
  Campos(1, r, 0, 0, 33);
  for (const char* s : {"insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (20, '06', 'FALSE')",
                        "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (2, '8109', 20)",
                        "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (3, '2172', 20)",
                        "insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODSIS, BDVARIACAO) values (1, 'PIS', 3, '01')",
                        "insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC,"
                        " BDVLRACUMULO, BDCODEMPSCP) values (1, 1, 202403, 150, 1, 2, 0, 0)",
                        "insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC,"
                        " BDVLRACUMULO, BDCODEMPSCP) values (1, 2, 202402, 9, 1, 2, 40, 0)",
                        "insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC,"
                        " BDVLRACUMULO, BDCODEMPSCP) values (1, 3, 202403, 0, 1, 3, 0, 0)"})
    C().ExecSQL(s);
  M210(1, r, 1, 1, "0.65", "0", "0");
  M210(1, r, 2, 4, "0", "0.5", "0");  // by quantity, no quantity this month
  Insere("OKA_EMP_TBLOCOM211_M611",
         "BDORDEM, BDTIPOSOCCOOP, BDVL_BC_CONT_ANT_EXC, BDVL_EXC_COOP_GER, BDVL_EXC_ESP_COOP, BDVL_BC_CONT",
         Chave(1, 19, r, 1), "1, null, 1000, 0, 0, 1000");
  Insere("OKA_EMP_TBLOCOM215_M615",
         "BDORDEM, BDIND_AJ_BC, BDVL_AJ_BC, BDCOD_AJ_BC, BDNUMDOC, BDDESCR_AJ_BC, BDDT_REF_AJU, BDCODPLAPADRAO,"
         " BDCODTPLA, BDCNPJ_ESTAB, BDINFO_COMPL",
         Chave(1, 19, r, 1), "1, '0', 5, 1, '12', 'Exclusão', '2024-03-05', 3, 4411, '11.222.333/0001-81', ''");
  const std::string c220 = "BDORDEM, BDIND_AJ, BDVL_AJ, BDCODAJUEFDC, BDNUM_DOC, DESCR_AJ, BDDT_REF";
  Insere("OKA_EMP_TBLOCOM220_M620", c220, Chave(1, 19, r, 1), "1, '0', 2, 6, '5', 'Redução', '2024-03-31'");
  Insere("OKA_EMP_TBLOCOM220_M620", c220, Chave(1, 19, r, 1), "2, '1', 3, 1, '6', 'Acréscimo', '2024-03-31'");
  Insere("OKA_EMP_TBLOCOM225_M625",
         "BDORDEM, BDORDEMDET, BDDET_VALOR_AJ, BDCODCSTPIS, BDCODCSTCOF, BDDET_BC_CRED, BDDET_ALIQ, BDDT_OPER_AJ,"
         " BDDESC_AJ, BDCODPLAPADRAO, BDCODTPLA, BDINFO_COMPL",
         Chave(1, 19, r, 1), "2, 1, 3, 50, 50, 461.54, 0.65, '2024-03-02', 'Nota 9', 3, 4411, ''");
  Insere("OKA_EMP_TBLOCOM230_M630", "BDORDEM, BDCNPJ, BDVL_VEND, BDVL_NAO_RECEB, BDVL_CONT_DIF, BDVL_CRED_DIF, BDCODCRE_4_3_6",
         Chave(1, 19, r, 1), "1, '00.394.460/0058-87', 100, 40, 0.26, 0, 101");
  std::vector<std::string> m;
  const std::vector<std::string> l = Exporta(1, EncodeDate(2024, 3, 1), false, &m);
  EXPECT_TRUE(Tem(l, "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|110,00|0,00|0,00|110,00|110,00|"));
  // 150,00 paid less 40,00 accumulated in February; the guide of 0 gives no line.
  EXPECT_TRUE(Tem(l, "|M205|12|810901|110,00|"));
  EXPECT_EQ(Quantos(l, "|M205|"), 1);
  EXPECT_TRUE(Tem(l, "|M210|01|1000,00|1000,00|0,00|0,00|1000,00|0,6500|0,000||6,50|0,00|0,00|0,00|0,00|6,50|"));
  EXPECT_TRUE(Tem(l, "|M210|04|1000,00|1000,00|0,00|0,00|1000,00||0,000|0,5000|6,50|0,00|0,00|0,00|0,00|6,50|"));
  EXPECT_TRUE(Tem(l, "|M211||1000,00|0,00|0,00|1000,00|"));
  EXPECT_TRUE(Tem(l, "|M215|0|5,00|01|12|Exclusão|05032024|44|11222333000181||"));
  EXPECT_TRUE(Tem(l, "|M220|0|2,00|06|5|Redução|31032024|"));
  EXPECT_TRUE(Tem(l, "|M220|1|3,00|01|6|Acréscimo|31032024|"));
  EXPECT_TRUE(Tem(l, "|M225|3,00|50|461,54|0,6500|02032024|Nota 9|44||"));
  EXPECT_TRUE(Tem(l, "|M230|00394460005887|100,00|40,00|0,26|0,00|101|"));
  // The details hang under their own M210 only.
  EXPECT_EQ(Quantos(l, "|M211|") + Quantos(l, "|M215|") + Quantos(l, "|M220|") + Quantos(l, "|M230|"), 5);
  for (const std::string& x : m) EXPECT_EQ(x.find("registro M205"), std::string::npos) << x;
  ConfereBanco();
}

// A contribution due without any guide: the M200 is written and the run is told, once per tax.
TEST_F(BlocoMArmazenado, ContribuicaoDevidaSemGuiaInformada) {
  Campos(1, 202403, 0, 50);
  Campos(1, 202403, 0, 0, 33);
  // A field number the layout does not have is passed over.
  C().ExecSQL("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO,"
              " BDNUMCAMPO, BDVALOR, BDRETIFICADORA) values (1, 1, 1, 202403, 15, 99, 5, 0)");
  std::vector<std::string> m;
  const std::vector<std::string> l = Exporta(1, EncodeDate(2024, 3, 1), false, &m);
  EXPECT_TRUE(Tem(l, "|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|50,00|0,00|0,00|50,00|50,00|"));
  EXPECT_EQ(Quantos(l, "|M200|"), 1);
  EXPECT_EQ(Quantos(l, "|M205|"), 0);
  EXPECT_EQ(std::count(m.begin(), m.end(),
                       "Não foi encontrado o imposto referente a PIS gerado em Baixas/Impostos e portanto não será "
                       "exportado o registro M205"),
            1);
  for (const std::string& x : m) EXPECT_EQ(x.find("registro M605"), std::string::npos) << x;
}

// Under credit control, a reduction of the assessment that the control did not use is left out; a
// credit used this month that an earlier month generated comes with the use's date and amount.
TEST_F(BlocoMArmazenado, ControleDeCreditoSoUsosDoPeriodo) {
  C().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDCONTROLCRED = 'TRUE' where BDCODEMP = 1");
  Campos(1, 202403, 0, 0);
  Campos(1, 202403, 0, 0, 33);
  M210(1, 202402, 1, 1, "0.65", "0", "0");
  M210(1, 202403, 1, 1, "0.65", "0", "0");
  const std::string c220 = "BDORDEM, BDIND_AJ, BDVL_AJ, BDCODAJUEFDC, BDNUM_DOC, DESCR_AJ, BDDT_REF";
  Insere("OKA_EMP_TBLOCOM220_M620", c220, Chave(1, 19, 202402, 1), "1, '0', 50, 6, '1', 'Crédito de fevereiro', '2024-02-29'");
  Insere("OKA_EMP_TBLOCOM220_M620", c220, Chave(1, 19, 202403, 1), "1, '0', 9, 6, '2', 'Não usado', '2024-03-31'");
  C().ExecSQL("insert into OKA_EMP_TCREDITO_M220_M620 (BDCODIGO, BDCODEMP, BDCODMATRIZ, BDREFLANM220, BDCODQUADRO,"
              " BDCHAVE, BDORDEM, BDRETIFICADORA, BDREFERENCIA, BDDT_REF, BDVL_AJ_UTILIZADO) values"
              " (1, 1, 1, 202402, 19, 1, 1, 0, 202403, '2024-03-15', 20)");
  const std::vector<std::string> l = Exporta(1, EncodeDate(2024, 3, 1));
  EXPECT_TRUE(Tem(l, "|M220|0|20,00|06|1|Crédito de fevereiro|15032024|"));
  EXPECT_EQ(Quantos(l, "|M220|"), 1);
  // Without credit control, the stored reductions of the month.
  C().ExecSQL("update OKA_INT_TSPED_PIS_COFINS set BDCONTROLCRED = 'FALSE' where BDCODEMP = 1");
  const std::vector<std::string> s = Exporta(1, EncodeDate(2024, 3, 1));
  EXPECT_TRUE(Tem(s, "|M220|0|9,00|06|2|Não usado|31032024|"));
  EXPECT_EQ(Quantos(s, "|M220|"), 1);
}

// A rectifying file pays what the rectifying assessment says: field 8 for a non-cumulative code
// (6912), field 12 for a cumulative one (8109); a rectifying assessment stored alone gives one M200.
TEST_F(BlocoMArmazenado, RetificadoraPagaOsCamposDaApuracaoRetificadora) {
  for (const char* s : {"insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (17, '06', 'FALSE')",
                        "insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (20, '06', 'FALSE')",
                        "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (1, '6912', 17)",
                        "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (2, '8109', 20)",
                        "insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODSIS, BDVARIACAO) values (1, 'PIS', 3, '01')",
                        "insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC,"
                        " BDVLRACUMULO, BDCODEMPSCP) values (1, 1, 202403, 100, 1, 1, 0, 0)",
                        "insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC,"
                        " BDVLRACUMULO, BDCODEMPSCP) values (1, 2, 202403, 100, 1, 2, 0, 0)"})
    C().ExecSQL(s);
  for (int q : {15, 33})
    for (int n = 2; n <= 13; ++n)
      C().ExecSQL("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO,"
                  " BDNUMCAMPO, BDVALOR, BDRETIFICADORA) values (1, 1, 1, 202403, " +
                  S(q) + ", " + S(n) + ", " + (n == 8 ? "77" : n == 12 ? "88" : "0") + ", 1)");
  const std::vector<std::string> l = Exporta(1, EncodeDate(2024, 3, 1), true);
  EXPECT_TRUE(Tem(l, "|M205|12|691201|77,00|"));
  EXPECT_TRUE(Tem(l, "|M205|12|810901|88,00|"));
  EXPECT_EQ(Quantos(l, "|M200|"), 1);
  EXPECT_EQ(Quantos(l, "|M600|"), 1);
  // The same guides in a regular file, without any stored assessment: block M in memory pays the
  // guides themselves.
  const std::vector<std::string> m = Exporta(1, EncodeDate(2024, 3, 1));
  EXPECT_TRUE(Tem(m, "|M205|12|691201|100,00|"));
  EXPECT_TRUE(Tem(m, "|M200|0|0|0|0|0|0|0|0|0|0|0|0|"));
}

// Before 2019: M210 without the three base-adjustment fields and no M215.
TEST_F(BlocoMArmazenado, PeriodoDe2018SemAjustesDaBase) {
  Campos(1, 201803, 0, 0);
  Campos(1, 201803, 0, 0, 33);
  M210(1, 201803, 1, 1, "0.65", "0", "0");
  Insere("OKA_EMP_TBLOCOM215_M615", "BDORDEM, BDIND_AJ_BC, BDVL_AJ_BC, BDCOD_AJ_BC", Chave(1, 19, 201803, 1),
         "1, '0', 5, 1");
  const std::vector<std::string> l = Exporta(1, EncodeDate(2018, 3, 1));
  EXPECT_TRUE(Tem(l, "|M210|01|1000,00|1000,00|0,6500|0,000||6,50|0,00|0,00|0,00|0,00|6,50|"));
  EXPECT_EQ(Quantos(l, "|M215|"), 0);
}

// Deferrals and payroll PIS: the period written MMYYYY; M350 for December 2023 (rate zero: empty
// field), not for January 2024, never for COFINS.
TEST_F(BlocoMArmazenado, DiferimentoEFolhaAte2023) {
  for (int r : {202312, 202401}) {
    Campos(1, r, 0, 0);
    Campos(1, r, 0, 0, 33);
    Insere("OKA_EMP_TBLOCOM300_M700",
           "BDCODCSOCIAL, BDNAT_CRED_DESC, BDVL_CONT_APUR_DIFER, BDVL_CRED_DESC_DIFER, BDPER_APUR, BDDT_RECEB",
           Chave(1, 24, r, 1), "1, 1, 50, 10, 202311, '2023-12-05'");
    Insere("OKA_EMP_TBLOCOM300_M700",
           "BDCODCSOCIAL, BDNAT_CRED_DESC, BDVL_CONT_APUR_DIFER, BDVL_CRED_DESC_DIFER, BDPER_APUR, BDDT_RECEB",
           Chave(1, 42, r, 1), "1, 1, 80, 0, 202311, '2023-12-05'");
    for (int n = 2; n <= 6; ++n)
      C().ExecSQL("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO,"
                  " BDNUMCAMPO, BDVALOR, BDRETIFICADORA) values (1, 1, 1, " +
                  S(r) + ", 25, " + S(n) + ", " + (n == 5 ? "0" : "100") + ", 0)");
  }
  const std::vector<std::string> d = Exporta(1, EncodeDate(2023, 12, 1));
  EXPECT_TRUE(Tem(d, "|M300|01|50,00|01|10,00|40,00|112023|05122023|"));
  EXPECT_TRUE(Tem(d, "|M700|01|80,00|01|0,00|80,00|112023|05122023|"));
  EXPECT_TRUE(Tem(d, "|M350|100,00|100,00|100,00||100,00|"));
  EXPECT_EQ(Quantos(d, "|M350|"), 1);
  const std::vector<std::string> j = Exporta(1, EncodeDate(2024, 1, 1));
  EXPECT_TRUE(Tem(j, "|M300|01|50,00|01|10,00|40,00|112023|05122023|"));
  EXPECT_EQ(Quantos(j, "|M350|"), 0);
}

// A rectifying file's payroll PIS is the rectifying assessment's alone: its zero fields give no
// M350, whatever the regular assessment of the month holds.
TEST_F(BlocoMArmazenado, FolhaDaRetificadoraSoComSeusValores) {
  for (int wRet : {0, 1}) {
    Campos(1, 202312, wRet, 0);
    Campos(1, 202312, wRet, 0, 33);
    for (int n = 2; n <= 6; ++n)
      C().ExecSQL("insert into OKA_EMP_TBLOCOMGERREG (BDCODPERIODO, BDCODEMP, BDCODMATRIZ, BDREFERENCIA, BDCODQUADRO,"
                  " BDNUMCAMPO, BDVALOR, BDRETIFICADORA) values (1, 1, 1, 202312, 25, " +
                  S(n) + ", " + (wRet ? "0" : "100") + ", " + S(wRet) + ")");
  }
  EXPECT_EQ(Quantos(Exporta(1, EncodeDate(2023, 12, 1), true), "|M350|"), 0);
  EXPECT_TRUE(Tem(Exporta(1, EncodeDate(2023, 12, 1)), "|M350|100,00|100,00|100,00|100,00|100,00|"));
}

// Revenue without contribution: the M400 of a description starts its M410 at the detail with that
// description and takes the equal-key details that follow it too.
TEST_F(BlocoMArmazenado, ReceitaSemContribuicaoComDescricao) {
  Campos(1, 202403, 0, 0);
  Campos(1, 202403, 0, 0, 33);
  Insere("OKA_EMP_TBLOCOM400_M800",
         "BDCODCSTPIS, BDCODCSTCOF, BDVL_TOT_REC, BDCODPLAPADRAO, BDCODTPLA, BDDESC_COMPL", Chave(1, 26, 202403, 1),
         "6, 6, 300, 3, 4411, 'B'");
  const std::string c410 = "BDORDEM, BDCODNATREC, BDVL_REC, BDCODPLAPADRAO, BDCODTPLA, BDDESC_COMPL";
  Insere("OKA_EMP_TBLOCOM410_M810", c410, Chave(1, 26, 202403, 1), "1, 1, 100, 3, 4411, 'A'");
  Insere("OKA_EMP_TBLOCOM410_M810", c410, Chave(1, 26, 202403, 1), "2, 1, 150, 3, 4411, 'B'");
  Insere("OKA_EMP_TBLOCOM410_M810", c410, Chave(1, 26, 202403, 1), "3, 2, 50, 3, 4411, 'C'");
  Insere("OKA_EMP_TBLOCOM400_M800",
         "BDCODCSTPIS, BDCODCSTCOF, BDVL_TOT_REC, BDCODPLAPADRAO, BDCODTPLA, BDDESC_COMPL", Chave(1, 43, 202403, 1),
         "6, 6, 300, 3, 4411, null");
  Insere("OKA_EMP_TBLOCOM410_M810", c410, Chave(1, 43, 202403, 1), "1, 1, 300, 3, 4411, null");
  const std::vector<std::string> l = Exporta(1, EncodeDate(2024, 3, 1));
  const auto i = std::find(l.begin(), l.end(), "|M400|06|300,00|44|B|");
  ASSERT_NE(i, l.end());
  ASSERT_LT(i + 2, l.end());
  EXPECT_EQ(*(i + 1), "|M410|101|150,00|44|B|");
  EXPECT_EQ(*(i + 2), "|M410|102|50,00|44|C|");
  EXPECT_EQ(Quantos(l, "|M410|"), 2);
  EXPECT_TRUE(Tem(l, "|M800|06|300,00|44||"));
  EXPECT_TRUE(Tem(l, "|M810|101|300,00|44||"));
}

// One run of two companies: the first copies its stored assessment, the second (no assessment)
// builds block M in memory from its guide, with its zero M200; neither takes the other's lines.
TEST_F(BlocoMArmazenado, DuasEmpresasNumaExecucaoCadaUmaPeloSeuCaminho) {
  Campos(1, 202403, 0, 0);
  Campos(1, 202403, 0, 0, 33);
  M210(1, 202403, 1, 1, "0.65", "0", "0");
  for (const char* s : {"insert into TTIPOIMPOSTO (BDCODTIPIMP, BDEXP, BDINATIVO) values (20, '06', 'FALSE')",
                        "insert into TCODREC (BDCODREC, BDCODRECOF, BDTIPOIMPOSTO) values (2, '8109', 20)",
                        "insert into TIMPOSTO (BDCODIMP, BDDESCIMP, BDCODSIS, BDVARIACAO) values (1, 'PIS', 3, '01')",
                        "insert into TDARFPADRAO (BDCODEMP, BDCHAVEDARF, BDREFERENCIA, BDVALOR, BDCODIMP, BDCODREC,"
                        " BDVLRACUMULO, BDCODEMPSCP) values (2, 1, 202403, 42, 1, 2, 0, 0)"})
    C().ExecSQL(s);
  for (const std::vector<int>& wOrdem : {std::vector<int>{1, 2}, std::vector<int>{2, 1}}) {
    const auto f = ExportaVarias(wOrdem, EncodeDate(2024, 3, 1));
    const std::vector<std::string>& a = wOrdem[0] == 1 ? f[0] : f[1];
    const std::vector<std::string>& b = wOrdem[0] == 1 ? f[1] : f[0];
    EXPECT_EQ(Quantos(a, "|M210|"), 1);
    EXPECT_EQ(Quantos(a, "|M205|"), 0);
    EXPECT_EQ(Quantos(a, "|M200|"), 1);
    EXPECT_EQ(b, (std::vector<std::string>{"|M001|0|", "|M200|0|0|0|0|0|0|0|0|0|0|0|0|", "|M205|12|810901|42,00|",
                                           "|M990|4|"}));
  }
  ConfereBanco();
}

// The same company exported with its assessment and again after the assessment is removed (block M
// in memory), and a second company in the same database: each file keeps its own block M.
TEST_F(BlocoMArmazenado, MesmaEmpresaComEDepoisSemApuracaoEOutraEmpresa) {
  Campos(1, 202403, 0, 0);
  Campos(1, 202403, 0, 0, 33);
  M210(1, 202403, 1, 1, "0.65", "0", "0");
  const std::vector<std::string> a = Exporta(1, EncodeDate(2024, 3, 1));
  EXPECT_EQ(Quantos(a, "|M210|"), 1);
  const std::vector<std::string> b = Exporta(2, EncodeDate(2024, 3, 1));
  EXPECT_EQ(b, (std::vector<std::string>{"|M001|1|", "|M990|2|"}));
  C().ExecSQL("delete from OKA_EMP_TBLOCOM210_M610");
  C().ExecSQL("delete from OKA_EMP_TBLOCOMGERREG");
  EXPECT_EQ(Exporta(1, EncodeDate(2024, 3, 1)), (std::vector<std::string>{"|M001|1|", "|M990|2|"}));
  ConfereBanco();
}

}  // namespace BlocoMArmazenadoTest_
}  // namespace escrita::contribuicoes
