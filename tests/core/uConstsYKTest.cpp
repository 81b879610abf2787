#include "core/uConstsYK.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

namespace escrita {
namespace {

TEST(uConstsYK, TableSizes) {
  EXPECT_EQ(C_ESTADOS_PLANOS_CAT.size(), 2u);
  EXPECT_EQ(C_ESTADOS.size(), 28u);
  EXPECT_EQ(C_ESTADOS_SIGLAS.size(), 29u);
  EXPECT_EQ(C_MODELOS_CTE.size(), 11u);
  EXPECT_EQ(C_CAMPONOTA.size(), 5u);
  EXPECT_EQ(C_CAMPONOTA_CTE.size(), 5u);
  EXPECT_EQ(C_CAMPOEMIT.size(), 14u);
  EXPECT_EQ(C_CAMPODEST.size(), 14u);
  EXPECT_EQ(C_CAMPODUPLICATA.size(), 3u);
  EXPECT_EQ(C_CAMPOTOTALNF.size(), 9u);
  EXPECT_EQ(C_CAMPOPRODUTO.size(), 195u);
  EXPECT_EQ(C_CAMPOS_REL_DEFIS.size(), 31u);
}

// The state numbers are the BDCODUF of the state tables: 1 AC ... 26 SP, 27 TO, 28 ZF, 29 EX,
// in the order of C_ESTADOS.
TEST(uConstsYK, StateNumberingFollowsTheStateList) {
  for (size_t i = 0; i < C_ESTADOS_SIGLAS.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(C_ESTADOS_SIGLAS[i].Numero, std::to_string(i + 1));
    if (i < C_ESTADOS.size()) {
      EXPECT_EQ(C_ESTADOS_SIGLAS[i].Sigla, C_ESTADOS[i]);
    }
  }
  EXPECT_TRUE(std::is_sorted(C_ESTADOS.begin(), C_ESTADOS.end() - 1));
  EXPECT_EQ(C_ESTADOS.back(), "ZF");

  struct TCaso {
    int Numero;
    std::string_view Sigla;
    std::string_view Nome;
  };
  const TCaso wCasos[] = {
      {1, "AC", "Acre"},         {4, "AP", "Amapá"},         {8, "ES", "Espírito Santo"},
      {21, "RO", "Rondônia"},    {24, "SC", "Santa Catarina"}, {26, "SP", "São Paulo"},
      {27, "TO", "Tocantins"},   {28, "ZF", "Zona Franca"},  {29, "EX", "Exterior"},
  };
  for (const TCaso& wCaso : wCasos) {
    const TEstadoSigla& wLinha = C_ESTADOS_SIGLAS[wCaso.Numero - 1];
    EXPECT_EQ(wLinha.Sigla, wCaso.Sigla);
    EXPECT_EQ(wLinha.Nome, wCaso.Nome);
  }
}

TEST(uConstsYK, PlansRatesAndTransportModels) {
  EXPECT_EQ(C_ESTADOS_PLANOS_CAT[0], "SC");
  EXPECT_EQ(C_ESTADOS_PLANOS_CAT[1], "SP");

  EXPECT_DOUBLE_EQ(C_PER_PIS, 0.0065);
  EXPECT_DOUBLE_EQ(C_PER_COFINS, 0.03);
  EXPECT_DOUBLE_EQ(C_PER_CSOCIAL, 0.01);
  EXPECT_DOUBLE_EQ(C_PER_IRRET, 0.015);
  EXPECT_DOUBLE_EQ(C_PER_INSSRET, 0.11);

  const std::array<int, 11> wModelos{7, 8, 9, 10, 11, 26, 27, 57, 67, 800, 63};
  EXPECT_EQ(C_MODELOS_CTE, wModelos);
}

TEST(uConstsYK, HeaderAndParticipantMaps) {
  EXPECT_EQ(C_CAMPONOTA[3].Propriedade, "DataEmissaoLay");
  EXPECT_EQ(C_CAMPONOTA[3].Tag, "dEmi");
  EXPECT_EQ(C_CAMPONOTA[4].Propriedade, "DescNatOp");
  EXPECT_EQ(C_CAMPONOTA_CTE[2].Tag, "nCT");
  EXPECT_EQ(C_CAMPONOTA_CTE[4].Propriedade, "CondPgtoLay");
  EXPECT_EQ(C_CAMPONOTA_CTE[4].Tag, "forPag");

  // CNPJ and CPF feed the same column; the issuer has a fantasy name and its own e-mail column.
  EXPECT_EQ(C_CAMPOEMIT[0].Coluna, C_CAMPOEMIT[1].Coluna);
  EXPECT_EQ(C_CAMPOEMIT[3].Tag, "xFant");
  EXPECT_EQ(C_CAMPOEMIT[13].Coluna, "bdEMAIL_EMI");

  // The recipient map has no fantasy-name row and ends with an empty row.
  for (const TCampoTerceiroXML& wLinha : C_CAMPODEST) EXPECT_NE(wLinha.Tag, "xFant");
  EXPECT_EQ(C_CAMPODEST[12].Coluna, "BDEMAILTER");
  EXPECT_EQ(C_CAMPODEST[12].Tag, "email");
  EXPECT_TRUE(C_CAMPODEST[13].Coluna.empty() && C_CAMPODEST[13].Tag.empty() && C_CAMPODEST[13].Propriedade.empty());
  for (size_t i = 0; i < 13; ++i) EXPECT_EQ(C_CAMPODEST[i].Propriedade.substr(C_CAMPODEST[i].Propriedade.size() - 3), "Lay");
}

TEST(uConstsYK, InstallmentAndTotalsMaps) {
  // Every installment tag is read in the "dup" group of the document.
  for (const TCampoGrupoXML& wLinha : C_CAMPODUPLICATA) EXPECT_EQ(wLinha.Grupo, "dup") << wLinha.Tag;
  EXPECT_EQ(C_CAMPODUPLICATA[2].Tag, "vDup");

  for (const TCampoGrupoXML& wLinha : C_CAMPOTOTALNF) EXPECT_EQ(wLinha.Grupo, "ICMSTOT");
  // Two tags feed the note discount; vSeg feeds two columns.
  EXPECT_EQ(C_CAMPOTOTALNF[2].Coluna, "bdVLRDESCNF");
  EXPECT_EQ(C_CAMPOTOTALNF[2].Tag, "vDesc");
  EXPECT_EQ(C_CAMPOTOTALNF[3].Coluna, "bdVLRDESCNF");
  EXPECT_EQ(C_CAMPOTOTALNF[3].Tag, "vICMSDeson");
  EXPECT_EQ(C_CAMPOTOTALNF[0].Tag, "vSeg");
  EXPECT_EQ(C_CAMPOTOTALNF[6].Tag, "vSeg");
  EXPECT_NE(C_CAMPOTOTALNF[0].Coluna, C_CAMPOTOTALNF[6].Coluna);
}

// Rows addressed by their 1-based number.
const TCampoGrupoXML& Produto(int prLinha) { return C_CAMPOPRODUTO[prLinha - 1]; }

TEST(uConstsYK, ProductMapRows) {
  struct TCaso {
    int Linha;
    std::string_view Coluna, Tag, Grupo;
  };
  const TCaso wCasos[] = {
      {1, "BDCODPRO", "CPROD", "PROD"},          // opens a product row: must stay first
      {7, "BDUN", "UCOM", "PROD"},               // commercial unit, quantity and price
      {8, "BDQUANT", "QCOM", "PROD"},
      {9, "BDUNCOM", "VUNCOM", "PROD"},
      {12, "BDEANTRIB", "CEANTRIB", "PROD"},     // taxable EAN, unit, quantity and price
      {13, "BDUTRIB", "UTRIB", "PROD"},
      {14, "BDQTRIB", "QTRIB", "PROD"},
      {15, "BDVTRIB", "VUNTRIB", "PROD"},
      {19, "BDICMSCST", "CST", "ICMS"},          // CST and CSOSN share the column
      {20, "BDICMSCST", "CSOSN", "ICMS"},
      {34, "BDVLRIPI", "VIPI", "IPITRIB"},
      {65, "BDVLRABATNT", "VICMSDESON", "ICMS"},
      {93, "BDBCFCP", "VBC", "ICMS"},
      {97, "BDUN", "UMED", "PROD"},
      {98, "BDQUANT", "QFATURADA", "PROD"},
      {104, "BDCBNEFDESC", "CBENEF", "PROD"},
      {122, "BDORDEMPROORIG", "nItem", "det"},
      {130, "BDIBS_MUN_VALOR_MUNICIP", "VTRIBOP", "GIBSMUN"},
      {133, "BDIBS_MUN_VALOR_MUNICIP", "VIBSMUN", "GIBSMUN"},
      {138, "BDIBS_UF_VALOR_UF", "VTRIBOP", "GIBSUF"},
      {141, "BDIBS_UF_VALOR_UF", "VIBSUF", "GIBSUF"},
      {168, "BDIBS_MONO_BASE_DIFERIDO", "vIBSMono", "GMONOPADRAO"},
      {181, "BDCBS_MONO_BASE_DIFERIDO", "vCBSMono", "GMONOPADRAO"},
      {187, "BDIS_UN_TRIB", "UTRIB", "IS"},
      {191, "BDIS_BASE_ESPECIFICO", "QTRIB", "IS"},
      {195, "BDMOTICMSSTDESON", "motDesICMSST", "ICMS"},
  };
  for (const TCaso& wCaso : wCasos) {
    SCOPED_TRACE(wCaso.Linha);
    EXPECT_EQ(Produto(wCaso.Linha).Coluna, wCaso.Coluna);
    EXPECT_EQ(Produto(wCaso.Linha).Tag, wCaso.Tag);
    EXPECT_EQ(Produto(wCaso.Linha).Grupo, wCaso.Grupo);
  }
}

// The import recognises a group by comparing the upper-cased tag of the document with the row's
// group exactly, so a group written in any other case would silently never match. Only the item
// number row ("det") is read another way.
TEST(uConstsYK, ProductMapGroupsAreUpperCaseAndRowsComplete) {
  for (size_t i = 0; i < C_CAMPOPRODUTO.size(); ++i) {
    const TCampoGrupoXML& wLinha = C_CAMPOPRODUTO[i];
    SCOPED_TRACE(i + 1);
    EXPECT_FALSE(wLinha.Coluna.empty());
    EXPECT_FALSE(wLinha.Tag.empty());
    ASSERT_FALSE(wLinha.Grupo.empty());
    if (i + 1 == 122) continue;
    EXPECT_TRUE(std::none_of(wLinha.Grupo.begin(), wLinha.Grupo.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
        << wLinha.Grupo;
    EXPECT_EQ(wLinha.Coluna.substr(0, 2), "BD");
  }
  // No taxable-unit column reads a commercial tag.
  for (const TCampoGrupoXML& wLinha : C_CAMPOPRODUTO)
    if (wLinha.Coluna == "BDUTRIB" || wLinha.Coluna == "BDQTRIB" || wLinha.Coluna == "BDVTRIB") {
      EXPECT_EQ(wLinha.Tag.find("COM"), std::string_view::npos) << wLinha.Coluna;
    }
}

TEST(uConstsYK, DefisCaptions) {
  EXPECT_EQ(C_CAMPOS_REL_DEFIS.front(), "01.Ganhos de capital");
  EXPECT_EQ(C_CAMPOS_REL_DEFIS[7], "07.1.Rendimentos isentos pagos ao sócio pela empresa");
  EXPECT_EQ(C_CAMPOS_REL_DEFIS[12], "01.Estoque Inicial do período abrangido pela declaração");
  EXPECT_EQ(C_CAMPOS_REL_DEFIS[27], "14.Valor de ISS retido na fonte no ano-calendário, por Município");
  EXPECT_EQ(C_CAMPOS_REL_DEFIS.back(), "20.Aquisição de mercadorias de produtores rurais por UF");
}

}  // namespace
}  // namespace escrita
