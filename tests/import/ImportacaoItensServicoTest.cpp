// The service item writer driven as an NFS-e importer drives it: the header by the service-entry
// writer, then each service line by InicializaVariaveis, the setters and SetRegistro (which posts);
// the review confirms the headers with the server's keys. Twice in a run, a second run, another company.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "entries/headers/NaturezaOperacao.h"
#include "entries/headers/uLancamentoServicoDB.h"
#include "entries/items/uLancamentoItemServicoDB.h"
#include "import/uImportacaoItemLancamentoServico.h"
#include "import/uImportacaoLancamentoServico.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/UtilImportacao_Padrao_Treeview.h"
#include "support/BancoTeste.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

using namespace escrita;

namespace ImportacaoItensServicoTest_ {

Currency M(const char* v) { return Currency::Parse(v); }

class ImportacaoItensServico : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TRespondedorRoteiro FRoteiro;
  std::unique_ptr<TInstalaRespondedor> FInstala;
  TLancamentoServicoMGR* H = nullptr;
  TLancamentoItemServicoMGR* I = nullptr;
  TImportacaoLancamentoServico* FCab = nullptr;
  TImportacaoItemLancamentoServico* FItem = nullptr;

  void SQL(const std::string& s) { FBanco.Conexao().ExecSQL(s); }

  void SetUp() override {
    FInstala = std::make_unique<TInstalaRespondedor>(FRoteiro);
    SQL("INSERT INTO TCIDADE (BDCODCID, BDNOMCID, BDCODUF) VALUES (3550308, 'São Paulo', 26)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (1, 'Empresa', 3550308)");
    SQL("INSERT INTO TEMPRESAS (BDCODEMP, BDNOMEMP, BDCODCID) VALUES (2, 'Outra', 3550308)");
    SQL("INSERT INTO TTERCEIRO (BDCODTER, BDNOMETER, BDCGCTER, BDCODCID) VALUES (45, 'Prestador', "
        "'12.345.678/0001-90', 3550308)");
    // 1933 sends what the ISS base leaves to exempt, 2933 to other.
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANEMISENTASOUTRASNAT) VALUES (1933000, '1933', 1)");
    SQL("INSERT INTO OKA_BASE_TNATOP (BDCODNAT, BDCLASSIFICACAO, BDLANEMISENTASOUTRASNAT) VALUES (2933000, '2933', 2)");
  }

  void NovaExecucao() {
    auto* wSessao = new TComponent(FDono.get());
    H = TLancamentoServicoMGR::CreateMgr(wSessao, true, true);
    I = TLancamentoItemServicoMGR::CreateMgr(H, true, true);
    H->AddAggregateDAO(I);
    auto* N = TNaturezaOperacaoMGR::CreateMGR(wSessao, false);
    N->CommandText("select * from OKA_BASE_TNATOP");
    I->SetDAONaturezaOperacao(N);
    FCab = new TImportacaoLancamentoServico(wSessao);
    FCab->SetDAOLancamento(H);
    FCab->SetInconsistencias(new TInconsistencias_KVT(wSessao));
    FItem = new TImportacaoItemLancamentoServico(wSessao);
    FItem->SetDAOItem(I);
    FItem->SetDAOLancPadrao(H);
  }

  int Nota(int prEmp, int prNumero) {
    FCab->InicializaVariaveis();
    FCab->SetCodEmpLay(prEmp);
    FCab->SetNumDocIniLay(Variant(prNumero));
    FCab->SetDataEmissaoLay(EncodeDate(2024, 3, 5));
    FCab->SetEspecieLay("NFSE");
    FCab->SetSerieLay("A");
    FCab->SetAltCodTerLay(0);
    FCab->SetCNPJTerLay("12345678000190");
    FCab->SetCODCIDLay(3550308);
    FCab->SetTIPLANLay(1);
    FCab->SetVALORNOTALay(M("100"));
    FCab->SetRegistro(false, false);
    H->Post();
    return FCab->GetChaveLancamento();
  }

  void Linha(int prEmp, int prChave, int prNat, int prAtv, const char* prContab,
             const std::function<void(TImportacaoItemLancamentoServico&)>& prValores = {}) {
    FItem->InicializaVariaveis();
    FItem->SetCodEmpLay(prEmp);
    FItem->SetChaveLay(prChave);
    FItem->SetCodNatLay(prNat);
    FItem->SetCODATVM(prAtv);
    FItem->SetVlrContabLay(M(prContab));
    if (prValores) prValores(*FItem);
    FItem->SetRegistro(false, false, false, false);
  }

  void Confirma() {
    std::vector<std::pair<int, int>> wLinhas;
    for (H->First(); !H->Eof(); H->Next())
      wLinhas.push_back({H->FN("BDCODEMP").AsInteger(), H->FN("BDCHAVE").AsInteger()});
    for (auto [e, k] : wLinhas) {
      ASSERT_TRUE(H->SearchKey("BDCODEMP;BDCHAVE", {Variant(e), Variant(k)}));
      TUtilImportacao_Padrao_Treeview::SetChaveServidor(H, H->GetChaveLancamento(e, 0, 1));
    }
    H->CommitRetanning();
    EXPECT_TRUE(teste::LivrosConferem(FBanco.Conexao()));
    EXPECT_TRUE(teste::VinculosTemDono(FBanco.Conexao()));
    const auto o = teste::OrfaosDocumentos(FBanco.Conexao());
    EXPECT_TRUE(o.empty()) << teste::DescreveOrfaos(o);
  }

  std::vector<std::string> Linhas(const std::string& prSQL) {
    std::vector<std::string> r;
    for (const auto& l : FBanco.Conexao().ConsultaSQL(prSQL)) {
      std::string w;
      for (size_t i = 0; i < l.size(); ++i) {
        if (i) w += "|";
        w += l[i].IsNull() ? "-" : (l[i].VarType() == TVarType::Currency ? l[i].AsCurrency().ToFixed(2) : l[i].AsString());
      }
      r.push_back(w);
    }
    return r;
  }
};

TEST_F(ImportacaoItensServico, LinesByNatureAndActivityWithTheirISSAndIRInEveryRun) {
  for (int wRun = 1; wRun <= 2; ++wRun) {
    NovaExecucao();
    for (int e : {1, 2}) {
      const int k = Nota(e, 10);
      // ISS base 80.00 of 100.00 on a nature of exempt split: 20.00 exempt.
      Linha(e, k, 1933000, 7, "60", [](auto& w) { w.SetBCISSSERLay(M("50")); w.SetVLRISSSERLay(M("2.50")); });
      Linha(e, k, 1933000, 7, "40", [](auto& w) { w.SetBCISSSERLay(M("30")); w.SetVLRISSSERLay(M("1.50")); });
      // Another activity is another line; an IR without base is over the accounting value.
      Linha(e, k, 1933000, 8, "30", [](auto& w) {
        w.SetBCIRSERLay(Currency());
        w.SetVLRIRSERLay(M("15"));
        w.SetALIQIRSERLay(M("1.5"));
      });
      Linha(e, k, 2933000, 7, "10");
    }
    Confirma();
  }
  const std::vector<std::string> wNota = {"1933000|7|100,00|80,00|4,00|20,00|-|-|-",
                                          "1933000|8|30,00|-|-|30,00|-|30,00|15,00",
                                          "2933000|7|10,00|-|-|-|10,00|-|-"};
  std::vector<std::string> wEsperado;
  for (int e : {1, 2})
    for (int r = 0; r < 2; ++r)
      for (const auto& l : wNota) wEsperado.push_back(std::to_string(e) + "|" + l);
  EXPECT_EQ(Linhas("select BDCODEMP, BDCODNAT, BDCODATVM, BDVLRCONTAB, BDBCISSSER, BDVLRISSSER, BDISENTASISSSER, "
                   "BDOUTRASISSSER, BDBCIRSER, BDVLRIRSER from OKA_EMP_TMOVSERITENS order by BDCODEMP, BDCHAVE, BDORDEM"),
            wEsperado);
}

TEST_F(ImportacaoItensServico, AnExistingCTeHeaderWritesNothingAnotherTypeIsWrittenAgain) {
  NovaExecucao();
  const int k = Nota(1, 20);
  H->Edit();
  H->FN("BDCODTIPO").SetAsInteger(108);
  H->Post();
  H->SetExisteLancamento(true);
  Linha(1, k, 1933000, 7, "100");
  EXPECT_TRUE(I->IsEmpty());
  H->Edit();
  H->FN("BDCODTIPO").SetAsInteger(122);
  H->Post();
  Linha(1, k, 1933000, 7, "100");
  EXPECT_FALSE(I->IsEmpty());
  H->SetExisteLancamento(false);
  Confirma();
  EXPECT_EQ(Linhas("select count(*) from OKA_EMP_TMOVSERITENS"), (std::vector<std::string>{"1"}));
}

}  // namespace ImportacaoItensServicoTest_
