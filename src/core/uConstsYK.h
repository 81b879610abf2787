#pragma once
// Typed constants of the module: state lists, withholding rates of services, transport document
// models, the maps from NF-e and CT-e XML tags to columns and import-writer properties, and the
// item captions of the DEFIS report. Plain data fixed at build time.

#include <array>
#include <string_view>

namespace escrita {

// A row of a state table: the state number (BDCODUF of the state tables), abbreviation and name.
struct TEstadoSigla {
  std::string_view Numero;
  std::string_view Sigla;
  std::string_view Nome;
};

// A row that sets an import-writer property (name ending in "Lay") from a tag.
struct TCampoPropriedadeXML {
  std::string_view Propriedade;
  std::string_view Tag;
};

// A row of the issuer and recipient maps: column, tag and the import-writer property.
struct TCampoTerceiroXML {
  std::string_view Coluna;
  std::string_view Tag;
  std::string_view Propriedade;
};

// A row that fills a column from a tag read inside a tag group.
struct TCampoGrupoXML {
  std::string_view Coluna;
  std::string_view Tag;
  std::string_view Grupo;
};

// States whose companies use the state adjustment-code plans.
extern const std::array<std::string_view, 2> C_ESTADOS_PLANOS_CAT;

// State abbreviations in alphabetical order, followed by the free-trade zone.
extern const std::array<std::string_view, 28> C_ESTADOS;

// State number, abbreviation and name: 1 AC ... 26 SP, 27 TO, 28 ZF, 29 EX.
extern const std::array<TEstadoSigla, 29> C_ESTADOS_SIGLAS;

// Standard withholding rates of services (fractions).
inline constexpr double C_PER_PIS = 0.0065;     // retained PIS, 0.65 %
inline constexpr double C_PER_COFINS = 0.03;    // retained COFINS, 3 %
inline constexpr double C_PER_CSOCIAL = 0.01;   // retained CSLL, 1 %
inline constexpr double C_PER_IRRET = 0.015;    // retained income tax, 1.5 %
inline constexpr double C_PER_INSSRET = 0.11;   // retained INSS, 11 %

// Models of transport documents.
extern const std::array<int, 11> C_MODELOS_CTE;

// NF-e identification group ("ide") to the entry writer, walked from the first row to the fifth.
extern const std::array<TCampoPropriedadeXML, 5> C_CAMPONOTA;
// CT-e identification group ("ide") to the entry writer.
extern const std::array<TCampoPropriedadeXML, 5> C_CAMPONOTA_CTE;

// Issuer ("emit") and recipient ("dest") tags to participant columns and writer properties.
// The recipient map has one row less of data; its last row is empty.
extern const std::array<TCampoTerceiroXML, 14> C_CAMPOEMIT;
extern const std::array<TCampoTerceiroXML, 14> C_CAMPODEST;

// Installment tags of the billing group ("dup").
extern const std::array<TCampoGrupoXML, 3> C_CAMPODUPLICATA;

// Totals of the "ICMSTot" group to columns of the totals dataset, walked from the first row to the ninth.
extern const std::array<TCampoGrupoXML, 9> C_CAMPOTOTALNF;

// Item tags of an NF-e (and NFCom/NF3e) to the columns of the products dataset. The row order
// matters: the first row ("CPROD" of "PROD") opens a new product row.
extern const std::array<TCampoGrupoXML, 195> C_CAMPOPRODUTO;

// Item captions of the DEFIS report, in order.
extern const std::array<std::string_view, 31> C_CAMPOS_REL_DEFIS;

}  // namespace escrita
