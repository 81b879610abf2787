// Block E of the EFD ICMS/IPI export on copies of the template database, from assessments saved
// through their managers: the own ICMS (E100 to E116 with the message cases), the ICMS-ST per state
// (E200 to E250), the rate differential and poverty fund per state (E300 to E316), E001 and E990
// over every path, another company without assessment and a second export equal to the first.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assessment/adjustments/uOKA_EMP_TAJUICMSE111DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSE116DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE220DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUICMSSTE311DBMGR.h"
#include "assessment/adjustments/uOKA_EMP_TAJUSTEIPIE530DBMGR.h"
#include "assessment/engine/uOKA_EMP_TIPIGERDBMGR.h"
#include "assessment/subassessment/uOKA_BASE_TCONFICMSSPEDDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDGERREGDBMGR.h"
#include "assessment/subassessment/uOKA_EMP_TICMSSPEDSTUFDBMGR.h"
#include "entries/headers/uLancamentoEntradaDB.h"
#include "entries/items/uLancamentoItemEntradaDB.h"
#include "entries/items/uOKA_EMP_TMOVPROPADRAO.h"
#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "entries/taxes/uOKA_EMP_TAJUICMSE115.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StringList.h"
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
namespace BlocoEApuracaoTest_ {

constexpr int cEmp = teste::TCenarioLivros::cEmpresa;
constexpr int cOutra = teste::TCenarioLivros::cEmpresaDestino;
constexpr int cConf = 1;
// Quadros of the configuration: 1 own ICMS (E110), 3 ST per state, 5 DIFAL up to 2016, 6 DIFAL from 2017.
constexpr int cQE110 = 1, cQST = 3, cQDifal16 = 5, cQDifal17 = 6;
constexpr int cTipoE110 = 14, cTipoST = 15, cTipoDifal16 = 89, cTipoDifal17 = 90;
constexpr int cSP = 26, cPR = 18, cMG = 11, cRJ = 19;
const std::string cChave55 = "35170111222333000181550010000000011000000015";

class BlocoEApuracao : public TExportacaoEfdTeste {
protected:
  void SetUp() override {
    TExportacaoEfdTeste::SetUp();
    // Registries of the configuration screens (quadro types and quadros have no manager).
    Exec("insert into OKA_BASE_TCONFFEFTIPOQUADRO (BDCODTIPO, BDDESCCONFTIPO) values (14, '01.01 - E110 - Apuração')");
    Exec("insert into OKA_BASE_TCONFFEFTIPOQUADRO (BDCODTIPO, BDDESCCONFTIPO) values (15, '01.02 - E210 - ST por UF')");
    Exec("insert into OKA_BASE_TCONFFEFTIPOQUADRO (BDCODTIPO, BDDESCCONFTIPO) values (89, '01.04 - E310 - Difal')");
    Exec("insert into OKA_BASE_TCONFFEFTIPOQUADRO (BDCODTIPO, BDDESCCONFTIPO) values (90, '01.05 - E310 - Difal/FCP')");
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCLASSIFICACAO, BDCODTIPO) "
         "values (1, 'Apuração', '01.01', 14)");
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCLASSIFICACAO, BDCODTIPO) "
         "values (3, 'ST', '01.02', 15)");
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCLASSIFICACAO, BDCODTIPO) "
         "values (5, 'Difal', '01.04', 89)");
    Exec("insert into OKA_BASE_TCONFICMSSPEDQ (BDCODQICMSSPED, BDDESCQICMSSPED, BDCLASSIFICACAO, BDCODTIPO) "
         "values (6, 'Difal/FCP', '01.05', 90)");
    Exec("insert into OKA_BASE_TTABAJUICMS (BDCODAJUICMS, BDCODUF, BDCODAJUPAD, BDDESCAJU) "
         "values (1, 26, 'SP020001', 'Outros débitos')");
    Exec("insert into OKA_BASE_TTABAJUICMSST (BDCODAJUICMSST, BDCODUF, BDCODAJUST, BDDESCAJU) "
         "values (10, 26, 'SP150001', 'Ajuste ST')");
    Exec("insert into OKA_BASE_TTABCODICMSREC (BDCODICMSREC, BDICMSRECEXP, BDDESCICMSREC) values (1, '000', 'ICMS')");
    Exec("insert into TCODREC (BDCODREC, BDDESCREC, BDCODRECOF, BDCODUF) values (100, 'ICMS', '046-2', 26)");
    Exec("insert into TCLASSE_VENCIMENTO (BDCODREC, BDCLAVENC, BDTIPODATA) values (100, 1, 'Dia fixo')");
    Exec("insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (1, '01', 'Nota fiscal')");
    Exec("insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (55, '55', 'NF-e')");
    Exec("insert into OKA_BASE_TTABDOCFIS (BDCODDOCFIS, BDDOCFIS, BDDESCDOCFIS) values (65, '65', 'NFC-e')");
    Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) values (1, 'SP000001', 'Saídas')");
    auto* H = TOKA_BASE_TCONFICMSSPEDMGR::CreateMgr(FDono.get(), true);
    H->Append();
    H->SetCODCONFICMSSPED(cConf);
    H->SetDESCICMSSPED("SPED ICMS");
    H->Post();
    auto* F = TOKA_BASE_TCONFICMSSPEDFORMMGR::CreateMGR(FDono.get(), true);
    auto wFormula = [&](int prQuadro, int prCampo) {
      F->Append();
      F->SetCODCONFICMSSPED(cConf);
      F->SetCODQICMSSPED(prQuadro);
      F->SetNUMCAMPOICMSSPED(prCampo);
      F->SetNUMITEM(prCampo);
      F->SetFORMULAICMSSPED("0");
      F->SetCAMPOINATIVO("FALSE");
      F->Post();
    };
    for (int c = 2; c <= 15; ++c) wFormula(cQE110, c);
    for (int c = 3; c <= 15; ++c) wFormula(cQST, c);
    for (int c = 3; c <= 22; ++c) wFormula(cQDifal16, c);
    for (int c = 3; c <= 22; ++c) wFormula(cQDifal17, c);
  }

  // The generated worksheet of the own ICMS: its header and one value per E110 field (fields 2 to
  // 1 + values), written by the worksheet's value manager as the generation writes them.
  void Apuracao(int prEmp, int prRef, const std::vector<double>& prValores) {
    // The header row is written by the generation step, which has no manager of its own.
    TTextoSQL h("insert into OKA_EMP_TICMSSPEDGER (BDCODEMP, BDCODPERIODO, BDREFERENCIA, BDCODCONFICMSSPED) values (");
    h << prEmp << ", 7, " << prRef << ", " << cConf << ")";
    Exec(h.Texto());
    auto wFormulas = std::unique_ptr<TSQLMGR>(TSQLMGR::CreateMgr(nullptr));
    wFormulas->CommandText(SQLFormulasICMSSPEDPorTipo(cConf, cTipoE110, prRef), eaOpen);
    auto* G = TOKA_EMP_TICMSSPEDGERREGMGR::CreateMgr(FDono.get(), true);
    wFormulas->First();
    for (double v : prValores) {
      G->GravarReg(prEmp, prRef, v, *wFormulas, 7);
      wFormulas->Next();
    }
  }
  // Per-state values of a quadro (fields from 3 on), as the per-state worksheet stores them.
  void ValoresUF(int prEmp, int prRef, int prQuadro, int prUF, const std::vector<std::pair<int, double>>& prValores) {
    auto* U = TOKA_EMP_TICMSSPEDSTUFMGR::CreateMgr(FDono.get(), true);
    U->CommandText("select * from OKA_EMP_TICMSSPEDSTUF where 1 = 0");
    for (const auto& [c, v] : prValores) {
      U->Append();
      U->FN("BDCODEMP").SetAsInteger(prEmp);
      U->FN("BDCODPERIODO").SetAsInteger(7);
      U->FN("BDREFERENCIA").SetAsInteger(prRef);
      U->FN("BDCODQICMSSPED").SetAsInteger(prQuadro);
      U->FN("BDNUMCAMPO").SetAsInteger(c);
      U->FN("BDCODUF").SetAsInteger(prUF);
      U->FN("BDVALOR").SetAsFloat(v);
      U->Post();
    }
  }
  void Substituto(int prEmp, int prUF) {
    TTextoSQL w("insert into OKA_EMP_TCONSUB (BDCODEMP, BDCODUFCONSUB, BDIECONSUB) values (");
    w << prEmp << ", " << prUF << ", '123')";
    Exec(w.Texto());
  }

  struct TDocE113 {
    int Modelo;  // code of OKA_BASE_TTABDOCFIS
    std::string Chave;
  };
  // An adjustment with its process rows (origins) and documents, saved as the screen saves it.
  int GravaE111(int prEmp, int prRef, int prCodigo, double prValor, const std::string& prDesc,
                const std::vector<int>& prOrigens, const std::vector<TDocE113>& prDocs) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE111MGR> m(TOKA_EMP_TAJUICMSE111MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetChave_Servidor(prEmp, 0, 1);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetORDEME111220(wOrdem);
    m->SetREFERENCIA(prRef);
    m->SetCODAJUICMS(prCodigo);
    m->SetDESCCOMP(prDesc);
    m->SetVLRAJU(prValor);
    m->SetBENEFICIO(false);
    m->Post();
    for (int o : prOrigens) {
      m->GetDAOAjusteICMSE112()->Append();
      m->GetDAOAjusteICMSE112()->SetNRDA("DA1");
      m->GetDAOAjusteICMSE112()->SetNRPROC("P1");
      m->GetDAOAjusteICMSE112()->SetINDPROC(o);
      m->GetDAOAjusteICMSE112()->SetDESPROC("Proc|esso");
      m->GetDAOAjusteICMSE112()->Post();
    }
    for (const auto& d : prDocs) {
      auto* e113 = m->GetDAOAjusteICMSE113();
      e113->Append();
      e113->SetCODTER(teste::TCenarioLivros::cParticipante);
      e113->SetCODDOCFIS(d.Modelo);
      e113->SetCODPROD(501);
      e113->SetNUMDOC(77);
      e113->SetSERIE("1");
      e113->SetSUBSERIE("");
      e113->SetVLRAJUSTE(10);
      e113->SetDATAEMISAO(EncodeDate(prRef / 100, prRef % 100, 2));
      e113->SetCHAVENFE(Variant(d.Chave));
      e113->Post();
    }
    m->CommitRetanning();
    return wOrdem;
  }
  void GravaE115(int prEmp, int prRef, double prValor, const std::string& prDesc) {
    std::unique_ptr<TOKA_EMP_TAJUICMSE115MGR> m(TOKA_EMP_TAJUICMSE115MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetChave_Servidor(prEmp, 0, 1);
    m->Append();
    m->SetCODEMP(prEmp);
    m->SetORDEME115(wOrdem);
    m->SetREFERENCIA(prRef);
    m->SetORDEM52(Variant(1));
    m->SetVLRINFADI(prValor);
    m->SetDESCINFADI(prDesc);
    m->Post();
  }
  template <class TMgr>
  void PreencheObrigacao(TMgr* m, int prEmp, int prOrdem, int prRef, int prOrigem, const std::string& prProc) {
    m->SetCODEMP(prEmp);
    m->SetORDEME116250(prOrdem);
    m->SetREFERENCIA(prRef);
    m->SetCODICMSREC(1);
    m->SetCODREC(100);
    m->SetCLAVENC(1);
    m->SetDATAVCTO(EncodeDate(prRef / 100, prRef % 100, 20));
    m->SetVLRICMSREC(12);
    if (!prProc.empty()) m->SetNRPROC(prProc);
    if (prOrigem != -2) m->SetORIGEMPROC(prOrigem);
  }
  void GravaE116(int prEmp, int prRef, int prOrigem, const std::string& prProc = "PR1") {
    std::unique_ptr<TOKA_EMP_TAJUICMSE116MGR> m(TOKA_EMP_TAJUICMSE116MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetOrdemAjusteICMSE116_Integracao(prEmp, 0, 1);
    m->Append();
    PreencheObrigacao(m.get(), prEmp, wOrdem, prRef, prOrigem, prProc);
    m->Post();
  }
  void GravaE250(int prEmp, int prRef, int prUF, int prOrigem, const std::string& prProc) {
    std::unique_ptr<TOKA_EMP_TAJUICMSSTE250MGR> m(TOKA_EMP_TAJUICMSSTE250MGR::CreateMGR(nullptr, true));
    const int wOrdem = m->GetOrdemAjusteICMSSTE250_Integracao(prEmp, 1);
    m->Append();
    PreencheObrigacao(m.get(), prEmp, wOrdem, prRef, prOrigem, prProc);
    m->FieldByName("BDCODUF").SetAsInteger(prUF);
    m->Post();
  }
  void GravaE316(int prEmp, int prRef, int prUF, int prOrigem) {
    std::unique_ptr<TOKA_EMP_TAJUICMSSTE316MGR> m(TOKA_EMP_TAJUICMSSTE316MGR::CreateMgr(nullptr, true));
    const int wOrdem = m->GetOrdemLancamentoE316(prEmp, 0, 1);
    m->Append();
    PreencheObrigacao(m.get(), prEmp, wOrdem, prRef, prOrigem, "PR1");
    m->FieldByName("BDCODUF").SetAsInteger(prUF);
    m->Post();
  }

};

std::string Zeros(int n) {
  std::string w;
  for (int i = 0; i < n; ++i) w += "0,00|";
  return w;
}

TEST_F(BlocoEApuracao, OwnAssessmentWritesE100ToE116InOrderAndTheSecondExportIsTheSame) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Parametros(cOutra);
  // Fourteen values; the twelfth (field 13, ICMS to pay) is 12,00.
  std::vector<double> wValores;
  for (int i = 1; i <= 14; ++i) wValores.push_back(i + 0.5 * (i == 1));
  Apuracao(cEmp, 202403, wValores);
  const int wOrdem = GravaE111(cEmp, 202403, 1, 30.456, "Ajuste|mes", {3, 1},
                               {{65, "3524.0311222333000181650010000000011000000017"}, {1, "ignorada"}});
  GravaE111(cEmp, 202403, 99, 5, "Sem codigo", {}, {});  // code missing from the code table
  GravaE115(cEmp, 202403, 100, "5102 venda de mercadorias");
  GravaE115(cEmp, 202403, 50.5, "5102 outra descrição");
  GravaE116(cEmp, 202403, 3);
  GravaE116(cEmp, 202403, -1, "");
  // Another month's rows are not this period's.
  GravaE111(cEmp, 202402, 1, 1, "Fevereiro", {}, {});

  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  std::string wE110 = "|E110|1,50|";
  for (int i = 2; i <= 14; ++i) wE110 += std::to_string(i) + ",00|";
  const std::string wPart = std::to_string(teste::TCenarioLivros::cParticipante);
  const std::vector<std::string> wEsperado{
      "|E001|0|",
      "|E100|01032024|31032024|",
      wE110,
      "|E111|SP020001|Ajustemes|30,46|",
      "|E112|DA1|P1|9|Processo||",
      "|E112|DA1|P1|1|Processo||",
      // Model 65: no participant, its key without punctuation; model 01: participant, no key.
      "|E113||65|1||77|02032024|501|10,00|35240311222333000181650010000000011000000017|",
      "|E113|" + wPart + "|01|1||77|02032024|501|10,00||",
      "|E111||Sem codigo|5,00|",
      "|E115|SP000001|150,50|5102|",
      "|E116|000|12,00|20032024|046-21|PR1|9|||032024|",
      "|E116|000|12,00|20032024|046-21|||||032024|",
      "|E990|13|"};
  EXPECT_EQ(Bloco(wArquivo, 'E'), wEsperado) << wArquivo;
  EXPECT_EQ(Mensagens("Código de ajuste não encontrado"), 1);
  EXPECT_EQ(Mensagens("Registro E116 - Obrigações do ICMS a recolher | Obrigações de ICMS a recolher"), 0);
  EXPECT_EQ(Mensagens("Chave NFE inválida"), 1);  // the model 65 key's check digit is wrong
  (void)wOrdem;

  // Again: the same block.
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'E'), wEsperado);
  // Another company without assessment: an empty block.
  EXPECT_EQ(Bloco(Exporta(cOutra, 2024, 3), 'E'), (std::vector<std::string>{"|E001|1|", "|E990|2|"}));
  Conferir();
}

TEST_F(BlocoEApuracao, WithoutWorksheetTheBlockTellsWhatItCannotCarry) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Parametros(cOutra);
  // Adjustments and obligations typed, no worksheet generated: no E100, and a message.
  GravaE111(cEmp, 202403, 1, 30, "Ajuste", {}, {});
  GravaE116(cEmp, 202403, 0);
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  EXPECT_EQ(Bloco(wArquivo, 'E'), (std::vector<std::string>{"|E001|1|", "|E990|2|"}));
  EXPECT_EQ(Mensagens("Apuração do ICMS do Sped Fiscal não gerada"), 1);

  // Without worksheet but with a state of substitution: E001 says the block has data.
  Substituto(cOutra, cSP);
  const std::string wOutra = Exporta(cOutra, 2024, 3);
  EXPECT_EQ(Bloco(wOutra, 'E'),
            (std::vector<std::string>{"|E001|0|", "|E200|SP|01032024|31032024|", "|E210|0|" + Zeros(13),
                                      "|E300|SP|01032024|31032024|", "|E310|0|" + Zeros(20), "|E990|6|"}));
  EXPECT_EQ(Mensagens("Apuração do ICMS do Sped Fiscal não gerada"), 0);

  // A worksheet of thirteen values with ICMS to pay and no obligation: both messages.
  std::vector<double> wValores(13, 0.0);
  wValores[11] = 7;
  Apuracao(cOutra, 202403, wValores);
  const std::string wTreze = Exporta(cOutra, 2024, 3, false);
  EXPECT_EQ(teste::ProblemasEstruturaEfd(wTreze), std::vector<std::string>{"linha 15: E110 com 14 campos, esperados 15"});
  EXPECT_EQ(Mensagens("valores no quadro do E110"), 1);
  EXPECT_EQ(Mensagens("Registro E116 - Obrigações do ICMS a recolher | Obrigações de ICMS a recolher"), 1);
  Conferir();
}

TEST_F(BlocoEApuracao, KeyAndReferenceFieldsFollowTheLayoutOfThePeriod) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  struct TCaso {
    int Ano, Mes;
    bool ComChave;
  };
  for (const TCaso& k : {TCaso{2016, 12, false}, TCaso{2017, 1, true}}) {
    SCOPED_TRACE(k.Ano * 100 + k.Mes);
    const int wRef = k.Ano * 100 + k.Mes;
    Apuracao(cEmp, wRef, std::vector<double>(14, 0.0));
    GravaE111(cEmp, wRef, 1, 1, "", {}, {{55, cChave55}});
    const auto wLinhas = Bloco(Exporta(cEmp, k.Ano, k.Mes), 'E');
    const std::string wPart = std::to_string(teste::TCenarioLivros::cParticipante);
    const std::string wE113 = "|E113|" + wPart + "|55|1||77|02" + (k.Mes < 10 ? "0" : "") + std::to_string(k.Mes) +
                              std::to_string(k.Ano) + "|501|10,00|" + (k.ComChave ? cChave55 + "|" : "");
    EXPECT_NE(std::find(wLinhas.begin(), wLinhas.end(), wE113), wLinhas.end()) << ::testing::PrintToString(wLinhas);
  }
  // E116 of 201101 has nine fields, of a later month ten.
  for (int wRef : {201101, 201103}) {
    Apuracao(cEmp, wRef, std::vector<double>(14, 0.0));
    GravaE116(cEmp, wRef, 0);
    std::string wLinha;
    for (const auto& l : Bloco(Exporta(cEmp, wRef / 100, wRef % 100), 'E'))
      if (l.rfind("|E116|", 0) == 0) wLinha = l;
    EXPECT_EQ(std::count(wLinha.begin(), wLinha.end(), '|') - 1, wRef == 201101 ? 9 : 10) << wLinha;
  }
  Conferir();
}

TEST_F(BlocoEApuracao, STPerStateFromValuesAndRegistrations) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Substituto(cEmp, cSP);
  Substituto(cEmp, cPR);
  std::vector<std::pair<int, double>> wSP;
  for (int f = 3; f <= 15; ++f) wSP.push_back({f, f == 13 ? 40.0 : 0.0});
  ValoresUF(cEmp, 202403, cQST, cSP, wSP);
  // MG has values and no registration.
  std::vector<std::pair<int, double>> wMG;
  for (int f = 3; f <= 15; ++f) wMG.push_back({f, f == 3 ? 1.0 : 0.0});
  ValoresUF(cEmp, 202403, cQST, cMG, wMG);
  GravaE250(cEmp, 202403, cSP, 1, "PROC9");
  GravaE250(cEmp, 202403, cSP, 1, "");
  GravaE250(cEmp, 202403, cPR, 1, "PROC9");  // PR has no values: not written
  const auto wLinhas = Bloco(Exporta(cEmp, 2024, 3), 'E');
  std::string wE210SP = "|E210|1|";
  for (int f = 3; f <= 15; ++f) wE210SP += (f == 13 ? "40,00|" : "0,00|");
  const std::vector<std::string> wEsperado{"|E001|0|",
                                           "|E200|MG|01032024|31032024|",
                                           "|E210|1|1,00|" + Zeros(12),
                                           "|E200|PR|01032024|31032024|",
                                           "|E210|0|" + Zeros(13),
                                           "|E200|SP|01032024|31032024|",
                                           wE210SP,
                                           "|E250|000|12,00|20032024|046-21|PROC9|1|||032024|",
                                           "|E250|000|12,00|20032024|046-21|||||032024|",
                                           // The registrations are also states of the DIFAL.
                                           "|E300|PR|01032024|31032024|",
                                           "|E310|0|" + Zeros(20),
                                           "|E300|SP|01032024|31032024|",
                                           "|E310|0|" + Zeros(20),
                                           "|E990|14|"};
  EXPECT_EQ(wLinhas, wEsperado);
  EXPECT_EQ(Mensagens("E250: obrigações do ICMS ST"), 0);
  Conferir();
}

TEST_F(BlocoEApuracao, DifalPerStateInStateCodeOrderWithTheMessageOfThePeriod) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Substituto(cEmp, cRJ);
  // 2017: field 18 (FCP to pay) 10,00 in MG, no E316: the Difal/FCP message naming MG.
  std::vector<std::pair<int, double>> wMG;
  for (int f = 3; f <= 22; ++f) wMG.push_back({f, f == 18 ? 10.0 : 0.0});
  ValoresUF(cEmp, 201701, cQDifal17, cMG, wMG);
  const auto wLinhas = Bloco(Exporta(cEmp, 2017, 1), 'E');
  std::string wE310MG = "|E310|1|";
  for (int f = 3; f <= 22; ++f) wE310MG += (f == 18 ? "10,00|" : "0,00|");
  const std::vector<std::string> wEsperado{"|E001|0|",
                                           "|E200|RJ|01012017|31012017|",
                                           "|E210|0|" + Zeros(13),
                                           "|E300|MG|01012017|31012017|",
                                           wE310MG,
                                           "|E300|RJ|01012017|31012017|",
                                           "|E310|0|" + Zeros(20),
                                           "|E990|8|"};
  EXPECT_EQ(wLinhas, wEsperado);
  EXPECT_EQ(Mensagens("Obrigações de ICMS Difal/FCP a recolher - Apuração do Sped Fiscal com valor a recolher. Não foi "
                      "lançado o imposto correspondente a MG"),
            1);

  // 2016 (twelve values): only field 10 decides; field 12 alone tells nothing. Obligations with
  // origin -1 and none.
  std::vector<std::pair<int, double>> wMG16;
  for (int f = 3; f <= 14; ++f) wMG16.push_back({f, f == 12 ? 10.0 : 0.0});
  ValoresUF(cEmp, 201606, cQDifal16, cMG, wMG16);
  GravaE316(cEmp, 201606, cMG, -1);
  GravaE316(cEmp, 201606, cMG, -2);  // origin not given
  const auto w16 = Bloco(Exporta(cEmp, 2016, 6), 'E');
  EXPECT_EQ(Mensagens("Difal"), 0);
  std::vector<std::string> wE316;
  for (const auto& l : w16)
    if (l.rfind("|E316|", 0) == 0) wE316.push_back(l);
  EXPECT_EQ(wE316, (std::vector<std::string>(2, "|E316|000|12,00|20062016|046-21|PR1||||062016|")));

  // 2015-12: no E300 at all.
  ValoresUF(cEmp, 201512, cQDifal16, cMG, wMG16);
  for (const auto& l : Bloco(Exporta(cEmp, 2015, 12), 'E')) EXPECT_NE(l.rfind("|E300|", 0), 0u) << l;
  Conferir();
}

TEST_F(BlocoEApuracao, IPIWorksheetGivesE500ToE531AfterE300CountedIntoE001) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Parametros(cOutra);
  // The IPI plan of the company (host record and configuration registries) and its seven values.
  Exec("update TEMPRESAS set BDCODCONFIPI = 1 where BDCODEMP = 7");
  Exec("insert into OKA_BASE_TCONFIPI (BDCODCONFIPI, BDDESCIPI, BDSOMARFILIAISIPI) values (1, 'IPI', 'FALSE')");
  Exec("insert into OKA_BASE_TCONFIPIQ (BDCODQIPI, BDDESCQIPI, BDCLASSIFICACAO, BDTIPO) values (1, 'Apuração', '01', 1)");
  for (int k = 1; k <= 7; ++k) {
    TTextoSQL w("insert into OKA_BASE_TCONFIPIFORM (BDCODCONFIPI, BDCODQIPI, BDNUMCAMPOIPI, BDNUMITEM, BDFORMULAIPI) "
                "values (1, 1, ");
    w << 10 * k << ", " << 8 - k << ", ";
    w.Literal(std::to_string(k)) << ")";
    Exec(w.Texto());
  }
  {
    auto* p = TOKA_EMP_TIPIGERMGR::CreateMgr(FDono.get(), true);
    p->SetEmpresas({cEmp});
    p->SetRefIni(202403);
    p->SetInconsistencia(new TInconsistencias_KVT(FDono.get()));
    p->SetPerApu(taMensal);
    p->SetTipoTotalIPI(ttMensal);
    auto* wCombo = new TComboBox(FDono.get());
    wCombo->Items()->Add("Mensal");
    wCombo->SetItemIndex(0);
    p->SetComboPeriodo(wCombo);
    p->Execute(FDono.get());
  }
  ASSERT_EQ(FBanco.Conexao().ValorSQL("select count(*) from OKA_EMP_TIPIGERREG where BDCODEMP = 7").AsInt64Def(), 7);
  // An adjustment of the reference with one document, as the adjustment screen saves it.
  Exec("insert into OKA_BASE_TTABCODAJUAPUIPI (BDCODAJU, BDDEBCRED, BDDESC) values (101, 1, 'Estorno de débito')");
  {
    std::unique_ptr<TOKA_EMP_TAJUSTEIPIE530MGR> m(TOKA_EMP_TAJUSTEIPIE530MGR::CreateMgr(nullptr, true));
    m->Append();
    m->SetCODEMP(cEmp);
    m->SetCHAVE(1);
    m->FieldByName("BDREFERENCIA").SetAsInteger(202403);
    m->SetCODAJU(101);
    m->SetVALOR(80.5);
    m->SetINDORIGEM(4);
    m->SetNUMDOC("PROC|1");
    m->SetDESCAJU("Estorno");
    m->Post();
    auto* d = m->GetDAOAjusteIPIE531();
    d->Append();
    d->SetCODTER(teste::TCenarioLivros::cParticipante);
    d->SetCODDOCFIS(55);
    d->SetSERIE("1");
    d->SetNUMDOC(500);
    d->SetDATAEMISSAO(EncodeDate(2024, 3, 4));
    d->SetCODPROD(9);
    d->SetVLRAJUSTE(Currency::Parse("40.25"));
    d->SetCHAVENFE(cChave55);
    d->Post();
    m->CommitRetanning();
  }
  // An entry of the month with a product line of IPI (CST 00), saved as the entry screens save it.
  Exec("insert into TUNIDADEMEDIDA (BDCODUNIMED, BDAPEUNIMED, BDDESCUNIMED) values (91, 'UN', 'Unidade')");
  Exec("insert into TCADPRO_VINC (BDCODEMP, BDCODPROD, BDDESCPROD, BDCODUNIMED) values (7, '701', 'Chapa', 91)");
  {
    auto* H = TLancamentoEntradaMGR::CreateMgr(FDono.get(), true);
    H->CommandText("select * from OKA_EMP_TMOVENT where 1 = 0");
    H->Append();
    H->FN("BDCODEMP").SetAsInteger(cEmp);
    H->FN("BDCHAVE").SetAsInteger(80);
    H->FN("BDNUMDOCINI").SetAsString("80");
    H->FN("BDMODELO").SetAsInteger(1);
    H->FN("BDCODTER").SetAsInteger(teste::TCenarioLivros::cParticipante);
    H->FN("BDDATAEMISSAO").SetAsDateTime(EncodeDate(2024, 3, 4));
    H->FN("BDDATAENTRADAENT").SetAsDateTime(EncodeDate(2024, 3, 6));
    H->FN("BDVALORNOTA").SetAsCurrency(Currency::Parse("1100"));
    H->Post();
    auto* I = TLancamentoItemEntradaMGR::CreateMgr(FDono.get(), true);
    I->Append();
    I->FN("BDCODEMP").SetAsInteger(cEmp);
    I->FN("BDCHAVE").SetAsInteger(80);
    I->FN("BDORDEM").SetAsInteger(1);
    I->FN("BDCODNAT").SetAsInteger(1101000);
    I->FN("BDVLRCONTAB").SetAsCurrency(Currency::Parse("1100"));
    I->Post();
    auto* P = TOKA_EMP_TMOVPROENTMGR::CreateMgr(FDono.get(), true);
    P->Append();
    P->FN("BDCODEMP").SetAsInteger(cEmp);
    P->FN("BDCHAVE").SetAsInteger(80);
    P->FN("BDORDEM").SetAsInteger(1);
    P->FN("BDORDEMPRO").SetAsInteger(1);
    P->FN("BDCODPROD").SetAsInteger(701);
    P->FN("BDQTDITEM").SetAsFloat(10);
    P->FN("BDVLRITEM").SetAsCurrency(Currency::Parse("1000"));
    P->FN("BDCODCSTIPI").SetAsInteger(0);
    P->FN("BDBCIPI").SetAsCurrency(Currency::Parse("1000"));
    P->FN("BDVLRIPI").SetAsCurrency(Currency::Parse("100"));
    P->Post();
  }
  Substituto(cEmp, cSP);
  const std::string wPart = std::to_string(teste::TCenarioLivros::cParticipante);
  const std::vector<std::string> wEsperado{"|E001|0|",
                                           "|E200|SP|01032024|31032024|",
                                           "|E210|0|" + Zeros(13),
                                           "|E300|SP|01032024|31032024|",
                                           "|E310|0|" + Zeros(20),
                                           "|E500|0|01032024|31032024|",
                                           "|E510|1101|00|1100,00|1000,00|100,00|",
                                           // Item order 1 is the field 70 (value 7).
                                           "|E520|7,00|6,00|5,00|4,00|3,00|2,00|1,00|",
                                           "|E530|1|80,50|101|9|PROC1|Estorno|",
                                           "|E531|" + wPart + "|55|1||500|04032024|9|40,25|" + cChave55 + "|",
                                           "|E990|11|"};
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  EXPECT_EQ(Bloco(wArquivo, 'E'), wEsperado);
  // The document's participant and item are declared by block 0.
  EXPECT_NE(wArquivo.find("|0150|" + wPart + "|"), std::string::npos);
  EXPECT_EQ(Bloco(Exporta(cEmp, 2024, 3), 'E'), wEsperado);
  // Another company without IPI worksheet: no procedure line.
  EXPECT_EQ(Bloco(Exporta(cOutra, 2024, 3), 'E'), (std::vector<std::string>{"|E001|1|", "|E990|2|"}));
  // The run's rows of the work table are gone.
  EXPECT_EQ(FBanco.Conexao().ValorSQL("select count(*) from TEXPORTACAO_SPED").AsInt64Def(), 0);
  Conferir();
}

TEST_F(BlocoEApuracao, AdjustmentsPerStateCarryTheirProcessAndDocumentsByTheLayoutOfThePeriod) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  const std::string wPart = std::to_string(teste::TCenarioLivros::cParticipante);
  const std::string wChave65 = "35170111222333000181650010000000011000000018";
  for (int wRef : {201612, 201701}) {
    SCOPED_TRACE(wRef);
    std::vector<std::pair<int, double>> wST, wDifal;
    for (int f = 3; f <= 15; ++f) wST.push_back({f, 0.0});
    for (int f = 3; f <= (wRef < 201701 ? 14 : 22); ++f) wDifal.push_back({f, 0.0});
    ValoresUF(cEmp, wRef, cQST, cSP, wST);
    ValoresUF(cEmp, wRef, wRef < 201701 ? cQDifal16 : cQDifal17, cSP, wDifal);
    auto wDoc = [&](auto* d, int prModelo, const std::string& prChave) {
      d->Append();
      d->SetCODTER(teste::TCenarioLivros::cParticipante);
      d->SetCODDOCFIS(prModelo);
      d->SetCODPROD(501);
      d->SetNUMDOC(77);
      d->SetSERIE("1");
      d->SetVLRAJUSTE(10);
      d->SetDATAEMISAO(EncodeDate(wRef / 100, wRef % 100, 2));
      d->SetCHAVENFE(Variant(prChave));
      d->Post();
    };
    auto wProc = [&](auto* p, int prOrigem) {
      p->Append();
      p->FN("BDNRDA").SetAsString("DA1");
      p->FN("BDNRPROC").SetAsString("P1");
      p->FN("BDINDPROC").SetAsInteger(prOrigem);
      p->FN("BDDESPROC").SetAsString("Proc");
      p->Post();
    };
    {
      std::unique_ptr<TOKA_EMP_TAJUICMSSTE220MGR> m(TOKA_EMP_TAJUICMSSTE220MGR::CreateMGR(nullptr, true));
      m->Append();
      m->SetCODEMP(cEmp);
      m->SetORDEME111220(m->GetOrdemAjusteICMSSTE220_Integracao(cEmp, 1));
      m->SetREFERENCIA(wRef);
      m->FN("BDCODUF").SetAsInteger(cSP);
      m->SetCODAJUICMS(10);
      m->SetDESCCOMP("Ajuste ST");
      m->SetVLRAJU(7);
      m->Post();
      wProc(m->GetDAOAjusteICMSSTE230(), 2);
      wDoc(m->GetDAOAjusteICMSSTE240(), 55, cChave55);
      wDoc(m->GetDAOAjusteICMSSTE240(), 65, wChave65);
      m->CommitRetanning();
    }
    {
      std::unique_ptr<TOKA_EMP_TAJUICMSSTE311MGR> m(TOKA_EMP_TAJUICMSSTE311MGR::CreateMgr(nullptr, true));
      m->Append();
      m->SetCODEMP(cEmp);
      m->SetORDEME111220(m->GetOrdemLancamentoE311(cEmp, 0));
      m->SetREFERENCIA(wRef);
      m->SetCODUF(cSP);
      m->SetCODAJUICMS(10);
      m->SetDESCCOMP("Difal|mes");
      m->SetVLRAJU(3);
      m->Post();
      wProc(m->GetDAOAjusteICMSSTE312(), 0);
      wProc(m->GetDAOAjusteICMSSTE312(), 3);
      wDoc(m->GetDAOAjusteICMSSTE313(), 65, wChave65);
      m->CommitRetanning();
    }
    const auto wLinhas = Bloco(Exporta(cEmp, wRef / 100, wRef % 100), 'E');
    const std::string wData = "02" + std::string(wRef % 100 < 10 ? "0" : "") + std::to_string(wRef % 100) +
                              std::to_string(wRef / 100);
    std::vector<std::string> wAjustes;
    for (const auto& l : wLinhas)
      if (l.rfind("|E22", 0) == 0 || l.rfind("|E23", 0) == 0 || l.rfind("|E24", 0) == 0 || l.rfind("|E31", 0) == 0)
        wAjustes.push_back(l);
    const bool wChave = wRef >= 201701;
    const std::vector<std::string> wEsperado{
        "|E220|SP150001|Ajuste ST|7,00|",
        "|E230|DA1|P1|2|Proc||",
        "|E240|" + wPart + "|55|1||77|" + wData + "|501|10,00|" + (wChave ? cChave55 + "|" : ""),
        // Unlike E113, a model 65 document of E240 has no key.
        "|E240|" + wPart + "|65|1||77|" + wData + "|501|10,00|" + (wChave ? "|" : ""),
        "|E310|1|" + Zeros(wRef < 201701 ? 12 : 20),  // the layout of the period
        "|E311|SP150001|Difalmes|3,00|",
        "|E312|DA1|P1|0|Proc||",
        "|E312|DA1|P1|9|Proc||",
        // E313 always carries its key, whatever the model and period; no item code without output code.
        "|E313|" + wPart + "|65|1||77|" + wChave65 + "|" + wData + "||10,00|"};
    EXPECT_EQ(wAjustes, wEsperado);
  }
  Conferir();
}

// The E115 lines of a block.
std::vector<std::string> LinhasE115(const std::vector<std::string>& prBloco) {
  std::vector<std::string> w;
  for (const std::string& l : prBloco)
    if (l.rfind("|E115|", 0) == 0) w.push_back(l);
  return w;
}

TEST_F(BlocoEApuracao, ConfigurationPlanWritesTheFormulasOfTheCompanysStateBeforeTheTypedValues) {
  teste::TCenarioLivros c(FBanco.Conexao());
  Parametros(cEmp);
  Parametros(cOutra);
  for (int wEmp : {cEmp, cOutra})
    Exec("update TEMPRESAS set BDCODUF = " + std::to_string(cSP) + " where BDCODEMP = " + std::to_string(wEmp));
  Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) values (2, 'SP000010', 'Folha')");
  Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) values (3, 'RS000011', 'Empregados')");
  Exec("insert into OKA_BASE_TTABINFAD52 (BDORDEM52, BDCODINFAD52, BDDESCRICAO) values (4, 'SP000012', 'Faturamento')");
  // The default plan (the companies have none of their own): payroll and revenue (the sales of the
  // period) under codes of SP, employees under a code of RS; a plan not default that nobody uses yet.
  const std::string wColunas = "insert into OKA_BASE_TPLAIMPE115 (BDCODPLAE115, BDDESCRICAO, BDPLANODEFAULT, BDEXECPLANO, "
                               "BDVALFOLHA, BDFATURAMENTO, BDNUMEMPREGADOS, BDORD52VALFOLHA, BDORD52FAT, BDORD52NUMEMPRE) ";
  Exec(wColunas + "values (1, 'Padrão', 'TRUE', 0, '1000 + 234.567', 'NATSAI(''BDVLRCONTAB'')', '11 + 1', 2, 4, 3)");
  Exec(wColunas + "values (8, 'Próprio', 'FALSE', 0, '50', '60', '70', 2, 3, 4)");
  // The company's sales: 1500,00 in March, another exit in April.
  c.Grava(teste::TCenarioLivros::SaidaPadrao());
  auto wAbril = teste::TCenarioLivros::SaidaPadrao();
  wAbril.Chave = 26;
  wAbril.Numero = "26";
  wAbril.Data = EncodeDate(2024, 4, 5);
  c.Grava(wAbril);
  Apuracao(cEmp, 202403, std::vector<double>(14, 0.0));
  Apuracao(cOutra, 202403, std::vector<double>(14, 0.0));
  GravaE116(cEmp, 202403, 0);
  GravaE115(cEmp, 202403, 100, "5102 venda de mercadorias");

  // Payroll and revenue at two decimals with an empty description, the RS code left out; then the
  // typed value.
  const std::vector<std::string> wSP{"|E115|SP000010|1234,57||", "|E115|SP000012|1500,00||",
                                     "|E115|SP000001|100,00|5102|"};
  const std::string wArquivo = Exporta(cEmp, 2024, 3);
  EXPECT_EQ(LinhasE115(Bloco(wArquivo, 'E')), wSP) << wArquivo;
  EXPECT_EQ(LinhasE115(Bloco(Exporta(cEmp, 2024, 3), 'E')), wSP);
  // The other company: its own sales (none).
  EXPECT_EQ(LinhasE115(Bloco(Exporta(cOutra, 2024, 3), 'E')),
            (std::vector<std::string>{"|E115|SP000010|1234,57||", "|E115|SP000012|0,00||"}));

  // The company's own plan replaces the default: employees without decimals.
  Exec("update TEMPRESAS set BDCODPLAE115 = 8 where BDCODEMP = " + std::to_string(cEmp));
  EXPECT_EQ(LinhasE115(Bloco(Exporta(cEmp, 2024, 3), 'E')),
            (std::vector<std::string>{"|E115|SP000010|50,00||", "|E115|SP000012|70||", "|E115|SP000001|100,00|5102|"}));
  // Without worksheet no E100/E110, and so no plan values.
  EXPECT_TRUE(LinhasE115(Bloco(Exporta(cEmp, 2024, 4), 'E')).empty());
  Conferir();
}

}  // namespace BlocoEApuracaoTest_
}  // namespace escrita
