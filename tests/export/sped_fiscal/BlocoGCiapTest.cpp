// Block G of the EFD ICMS/IPI export on copies of the template database: the CIAP worksheet, asset
// movements and other credits saved through their managers, an entry with product lines linked to an
// asset saved as the entry screens save it; G110 with its eight-decimal share, G125 of a write-off,
// G126 with the period's values, one G130 per document with its own G140 lines, the layouts of
// 201912 and 202001, the asset without document told, a company without worksheet and a second
// export equal to the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "assessment/assets/uOKA_EMP_TCIAPGERDBMGR.h"
#include "assessment/assets/uOKA_EMP_TMOVOUTCREDCIAPDBMGR.h"
#include "core/uEmpresas_BemMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/items/uOKA_EMP_TMOV_PADRAO_VINCBEMDB.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/EstruturaEfd.h"
#include "export/sped_fiscal/ExportacaoEfdTeste.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace BlocoGCiapTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;
constexpr int cBem = 10;      // bought with entry 70, two product lines linked to it
constexpr int cBaixado = 11;  // written off, no document

class BlocoGCiap : public TExportacaoEfdTeste {
protected:


  // The assets of the host's registry with their ICMS, the entry that brought asset 10 in (two
  // product lines, both linked to it), and the month's worksheet, movements and other credit.
  void Cenario(int prRef) {
    Exec("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM, BDNUMDOCARREC) values (7, 10, 'Torno', 'DA-9')");
    Exec("insert into EMPRESAS_TBEM (BDCODEMP, BDCODBEM, BDNOMBEM) values (7, 11, 'Prensa')");
    Exec("insert into OKA_EMP_TBEM (BDCODEMP, BDCODBEM, BDVALICMSBEM, BDVLRICMSST, BDVLRICMSFRETE, BDVLRICMSDIFALIQ) "
         "values (7, 10, 480, 12.5, 0, 0)");
    Exec("insert into OKA_EMP_TBEM (BDCODEMP, BDCODBEM, BDVALICMSBEM) values (7, 11, 96)");
    // The products of the entry in the product registry (as the registry tests of block 0 set it).
    Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade')");
    Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '601', 'Torno', 91)");
    Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '602', 'Motor', 91)");
    Exec("update or insert into OKA_BASE_TTABMODELOLAN (BDMODELO, BDMODELOSTR) values (1, '1') matching (BDMODELO)");

    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(cEmp);
    H->FN("BDCHAVE").SetAsInteger(70);
    H->FN("BDNUMDOCINI").SetAsString("70");
    H->FN("BDSERIE").SetAsString("1");
    H->FN("BDMODELO").SetAsInteger(1);
    H->FN("BDCODTER").SetAsInteger(teste::TCenarioLivros::cParticipante);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 3));
    H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 5));
    H->FN("BDVALORNOTA").SetAsCurrency(Currency::Parse("4000"));
    H->Post();
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true);
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(cEmp);
    I->FN("BDCHAVE").SetAsInteger(70);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(1551000);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("4000"));
    I->Post();
    auto* P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FDono.get(), true);
    for (int k = 1; k <= 2; ++k) {
      P->Append();
      P->FN("BDCODEMP").SetAsInteger(cEmp);
      P->FN("BDCHAVE").SetAsInteger(70);
      P->FN("BDORDEM").SetAsInteger(1);
      P->FN("BDORDEMPRO").SetAsInteger(k);
      P->FN("BDCODPROD").SetAsInteger(600 + k);
      P->FN("BDQTDITEM").SetAsFloat(k);
      P->FN("BDVLRITEM").SetAsCurrency(Currency::Parse("2000"));
      P->Post();
    }
    auto* V = TOKA_EMP_TMOVENTVINCBEMMGR::CreateMgr(FDono.get(), true);
    V->CommandText("select * from OKA_EMP_TMOVENTVINCBEM where BDCODEMP is null");
    for (int k = 1; k <= 2; ++k) {
      V->Append();
      V->SetCODEMP(cEmp);
      V->SetCHAVE(70);
      V->SetORDEM(1);
      V->SetORDEMPRO(k);
      V->SetCODBEM(cBem);
      V->Post();
    }
    V->CommitRetanning();

    auto* G = TOKA_EMP_TCIAPGERREGMGR::CreateMgr(FDono.get(), true);
    G->CommandText("select * from OKA_EMP_TCIAPGERREG where 1 = 0");
    const double wValores[] = {1000, 200, 300, 400, 0.25, 500, 20.5};
    for (int c = 1; c <= 7; ++c) {
      G->Append();
      G->FN("BDCODPERIODO").SetAsInteger(7);
      G->FN("BDCODEMP").SetAsInteger(cEmp);
      G->FN("BDREFERENCIA").SetAsInteger(prRef);
      G->FN("BDCODQCIAP").SetAsInteger(1);
      G->FN("BDNUMCAMPO").SetAsInteger(c);
      G->FN("BDVALOR").SetAsFloat(wValores[c - 1]);
      G->Post();
    }
    auto* M = TOKA_EMP_TCIAPMOVBEMMGR::CreateMgr(FDono.get(), true);
    M->CommandText("select * from OKA_EMP_TCIAPMOVBEM where 1 = 0");
    auto wMov = [&](int prCampo, int prBem, int prTipo, int prParcela, double prValor) {
      M->Append();
      M->FN("BDCODPERIODO").SetAsInteger(7);
      M->FN("BDCODEMP").SetAsInteger(cEmp);
      M->FN("BDREFERENCIA").SetAsInteger(prRef);
      M->FN("BDNUMCAMPO").SetAsInteger(prCampo);
      M->FN("BDCODTIPOMOV").SetAsInteger(prTipo);
      M->FN("BDCODBEM").SetAsInteger(prBem);
      M->FN("BDDATAMOV").SetAsDateTime(EncodeDate(prRef / 100, prRef % 100, 5));
      M->FN("BDNUMPARCELA").SetAsInteger(prParcela);
      M->FN("BDVALOR").SetAsFloat(prValor);
      M->Post();
    };
    wMov(1, cBem, 2, 1, 10.26);
    wMov(2, cBaixado, 6, 0, 0);
    auto* O = TOKA_EMP_TMOVOUTCREDCIAPMGR::CreateMgr(FDono.get(), true);
    O->CommandText("select * from OKA_EMP_TMOVOUTCREDCIAP where 1 = 0");
    O->Append();
    O->SetCODEMP(cEmp);
    O->SetCODOUTCREDCIAP(1);
    O->SetCODBEM(cBem);
    O->SetPERIODO(prRef);
    O->SetPERCREDITADO(201902);
    O->SetNUMPARCELA(3);
    O->SetVALPARICMS(4.5);
    O->Post();
  }

  std::vector<std::string> ExportaG(int prEmpresa, int prAno, int prMes) {
    return Bloco(Exporta(prEmpresa, prAno, prMes), 'G');
  }
};

TEST_F(BlocoGCiap, From2020OneG130PerDocumentWithItsOwnItemsAndTheExtendedFields) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Parametros(cOutra);
  Cenario(202001);
  const std::string wPart = std::to_string(teste::TCenarioLivros::cParticipante);
  const std::vector<std::string> wEsperado{
      "|G001|0|",
      "|G110|01012020|31012020|1000,00|200,00|300,00|400,00|0,25000000|500,00|20,50|",
      "|G125|10|05012020|IM|480,00|12,50|0,00|0,00|1|10,26|",
      "|G126|01022019|28022019|3|4,50|300,00|400,00|0,25000000|20,50|",
      "|G130|1|" + wPart + "|01|1|70||03012020|DA-9|",
      "|G140|1|601|1|UN|480|12,5|0|0|",
      "|G140|2|602|2|UN|480|12,5|0|0|",
      "|G125|11|05012020|BA|||||||",
      "|G990|9|"};
  EXPECT_EQ(ExportaG(cEmp, 2020, 1), wEsperado);
  // The written-off asset has no document: told, and the export goes on.
  EXPECT_EQ(Mensagens("Registro G130 - Apuração CIAP | O bem do ativo permanente: 11 - Prensa não possui a nota "
                      "fiscal de entrada vinculada ao sistema!"),
            1);
  EXPECT_EQ(ExportaG(cEmp, 2020, 1), wEsperado);
  // Another company without worksheet: the block without data.
  EXPECT_EQ(ExportaG(cOutra, 2020, 1), (std::vector<std::string>{"|G001|1|", "|G990|2|"}));
  Conferir();
}

TEST_F(BlocoGCiap, In2019TheDocumentAndItemLinesKeepTheOlderLayout) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Cenario(201912);
  const auto wLinhas = ExportaG(cEmp, 2019, 12);
  const std::string wPart = std::to_string(teste::TCenarioLivros::cParticipante);
  std::vector<std::string> w130e140;
  for (const auto& l : wLinhas)
    if (l.rfind("|G130|", 0) == 0 || l.rfind("|G140|", 0) == 0) w130e140.push_back(l);
  EXPECT_EQ(w130e140, (std::vector<std::string>{"|G130|1|" + wPart + "|01|1|70||03122019|", "|G140|1|601|",
                                                 "|G140|2|602|"}));
  // Without worksheet values in the period the movements give nothing.
  Exec("delete from OKA_EMP_TCIAPGERREG");
  EXPECT_EQ(ExportaG(cEmp, 2019, 12), (std::vector<std::string>{"|G001|1|", "|G990|2|"}));
  Conferir();
}

TEST_F(BlocoGCiap, TheOriginAssetOfAMovedAssetIsDeclaredInBlock0WithoutLinesOfItsOwn) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Parametros(cOutra);
  Cenario(202001);
  // The production line asset 10 belongs to, an asset nothing refers to, and the other company's asset
  // of the same code as the production line, through the host's goods register.
  std::unique_ptr<TEmpresas_BemMGR> B(TEmpresas_BemMGR::CreateMgr(nullptr, true));
  B->CommandText("select * from EMPRESAS_TBEM where 1 = 0");
  for (const auto& [wEmp, wBem, wNome] : std::vector<std::tuple<int, int, std::string>>{
           {cEmp, 20, "Linha de produção"}, {cEmp, 30, "Veículo"}, {cOutra, 20, "Outra linha"}}) {
    B->Append();
    B->SetCODEMP(wEmp);
    B->SetCODBEM(wBem);
    B->SetNOMBEM(wNome);
    B->Post();
  }
  B->CommandText("select * from EMPRESAS_TBEM where BDCODEMP = " + std::to_string(cEmp) + " and BDCODBEM = 10");
  B->Edit();
  B->FN("BDCODORIGBEM").SetAsInteger(20);
  B->Post();

  auto wLinhas0300 = [](const std::vector<std::string>& prBloco0) {
    std::vector<std::string> w;
    for (const auto& l : prBloco0)
      if (l.rfind("|0300|", 0) == 0) w.push_back(l.substr(0, l.find('|', 6) + 1));
    return w;
  };
  for (int wVez = 0; wVez < 2; ++wVez) {
    const std::string wArquivo = Exporta(cEmp, 2020, 1);
    // Block G as without the origin: the origin asset has no movement of its own.
    const auto wG = Bloco(wArquivo, 'G');
    EXPECT_EQ(std::count_if(wG.begin(), wG.end(), [](const std::string& l) { return l.rfind("|G125|", 0) == 0; }), 2);
    EXPECT_EQ(wG.back(), "|G990|9|");
    // The moved assets and the origin are declared; the asset nothing refers to is not.
    EXPECT_EQ(wLinhas0300(Bloco(wArquivo, '0')), (std::vector<std::string>{"|0300|10|", "|0300|11|", "|0300|20|"}))
        << wArquivo;
  }
  // The other company moves nothing: nothing declared, whatever its register holds.
  EXPECT_TRUE(wLinhas0300(Bloco(Exporta(cOutra, 2020, 1), '0')).empty());
  Conferir();
}

}  // namespace BlocoGCiapTest_
}  // namespace escrita
