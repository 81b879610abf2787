// "escrita importar nfse" over Thema files, for a company of São Leopoldo (RS) whose city is linked
// to the Thema layout: the flat export of notes provided (a base computed from ISS and rate, ISS
// withheld by the situation, one cancelled, one at rate 0) and taken (note 10 of two providers, a
// 15-character number), and an Abrasf file of the same company read by the document reader; one
// entry per note, a second run adds nothing, another company gets its own from its own files, the
// ledger and orphan checks after each run; the Thema manager and the automatic importer store what
// the command stores, column by column.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/ComandoTeste.h"
#include "app/NFSeLeiautesTeste.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace ImportarNFSeThemaComandoTest_ {

namespace fs = std::filesystem;
using teste::TCaminhoNFSe;
using teste::TCasoLeiauteNFSe;

class ImportarNFSeThemaComando : public teste::TPastaTeste {
protected:
  void TearDown() override { fs::remove_all(FPasta); }
};

const TCasoLeiauteNFSe& Caso() {
  static const TCasoLeiauteNFSe w = {
      "Thema",
      19,
      4318705,
      "",
      {"thema/emitida.xml", "thema/tomada.xml", "thema/abrasf.xml"},
      {"10|1|12.345.678/0001-95|800.00|0|24.00|24.00|12.00|1", "10|1|45.997.418/0001-53|400.00|0|8.00|-|-|1",
       "1501|0|12.345.678/0001-95|1000.00|0|15.00|-|15.00|1", "1502|0|529.982.247-25|500.00|0|25.00|25.00|-|1",
       "1503|0|12.345.678/0001-95|300.00|2|6.00|-|-|1", "1504|0|12.345.678/0001-95|200.00|0|4.00|-|-|1",
       "202400077|1|12.345.678/0001-95|150.00|0|3.00|-|-|1", "88|0|12.345.678/0001-95|700.00|0|14.00|-|-|1"},
      "Arquivos lidos: 3; notas importadas: 8; já gravadas: 0; inconsistentes: 0; recusadas: 0",
      "TImportacaoNFSeThemaDBMgr",
      tnfse_Thema,
      0,
      {{4314902, "Porto Alegre", 23}},
      "RS"};
  return w;
}

TEST_F(ImportarNFSeThemaComando, EachNoteOneEntryTwiceAndForASecondCompanyByEveryRoad) {
  const TCasoLeiauteNFSe& k = Caso();
  const teste::TGravadoCaminhoNFSe c = teste::ExecutaCaminhoNFSe(k, TCaminhoNFSe::Comando, FPasta / "comando");
  ASSERT_FALSE(c.Empresa3.empty());
  for (TCaminhoNFSe p : {TCaminhoNFSe::Gerente, TCaminhoNFSe::Automatico}) {
    const teste::TGravadoCaminhoNFSe g = teste::ExecutaCaminhoNFSe(k, p, FPasta / teste::NomeCaminhoNFSe(p));
    EXPECT_EQ(g.Empresa3, c.Empresa3) << teste::NomeCaminhoNFSe(p);
    EXPECT_EQ(g.Empresa4, c.Empresa4) << teste::NomeCaminhoNFSe(p);
  }
}

}  // namespace ImportarNFSeThemaComandoTest_
}  // namespace escrita
