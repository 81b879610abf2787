// The NF Paulista data of an exit item saved through its manager as the item's screen saves it:
// freight and insurance stored under the item, an empty order edit stored as 0, and the row taken
// along when the exit is deleted or imported again over the stored one (no orphan, books sound).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "export/sp/uOKA_EMP_TMOVSAI_INF_NF_SPDBMGR.h"
#include "platform/kvt/controles/Edit_Numerico_Padrao_KVT.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/vcl/StdCtrls.h"
#include "support/BancoTeste.h"
#include "support/CenarioLivros.h"
#include "support/ConferenciaLivros.h"
#include "support/OrfaosDocumentos.h"

namespace escrita {
namespace DadosNFPaulistaItemSaidaTest_ {

using C = teste::TCenarioLivros;

class DadosNFPaulistaItemSaida : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  TConexaoBanco& Con() { return FBanco.Conexao(); }
  long long Num(const std::string& s) { return Con().ValorSQL(s).AsInt64Def(); }

  // The item's screen: company, key and order edits, freight and insurance typed.
  void Salva(const std::string& prChave, const std::string& prOrdem, const char* prFrete, const char* prSeguro) {
    auto* x = TOKA_EMP_TMOVSAI_INF_NF_SPMGR::CreateMgr(FDono.get(), true);
    x->CommandText("select * from OKA_EMP_TMOVSAI_INF_NF_SP where BDCODEMP is null");
    TEdit wEmp(nullptr), wChave(nullptr), wOrdem(nullptr);
    TEdit_Numerico_Padrao_KVT wFrete(nullptr), wSeguro(nullptr);
    wEmp.SetText(std::to_string(C::cEmpresa));
    wChave.SetText(prChave);
    wOrdem.SetText(prOrdem);
    wFrete.SetText(prFrete);
    wSeguro.SetText(prSeguro);
    x->SetCODEMP_MGR(&wEmp);
    x->SetCHAVE_MGR(&wChave);
    x->SetORDEM_MGR(&wOrdem);
    x->SetFrete_MGR(&wFrete);
    x->SetSeguro_MGR(&wSeguro);
    x->Confirmar();
    x->Post();
    x->SetCODEMP_MGR(nullptr);
    x->SetCHAVE_MGR(nullptr);
    x->SetORDEM_MGR(nullptr);
    x->SetFrete_MGR(nullptr);
    x->SetSeguro_MGR(nullptr);
  }
  void ConfereSemOrfaos(const char* prQuando) {
    EXPECT_TRUE(teste::LivrosConferem(Con())) << prQuando;
    const auto o = teste::OrfaosDocumentos(Con());
    EXPECT_TRUE(o.empty()) << prQuando << "\n" << teste::DescreveOrfaos(o);
  }
};

TEST_F(DadosNFPaulistaItemSaida, SalvaNoItemESaiComASaidaExcluida) {
  C c(Con());
  const auto d = C::SaidaPadrao();
  c.Grava(d);
  const std::string k = std::to_string(d.Chave);
  Salva(k, "1", "1.250,50", "12,75");
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAI_INF_NF_SP where BDCODEMP = " + std::to_string(C::cEmpresa) +
                " and BDCHAVE = " + k + " and BDORDEM = 1 and BDVLRTOTFRETE = 1250.5 and BDVLRTOTSEGURO = 12.75"),
            1);
  ConfereSemOrfaos("com os dados do item");
  c.Exclui(d);
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAI_INF_NF_SP"), 0);
  ConfereSemOrfaos("depois da exclusão");
}

// The exit saved on the screen or imported in bulk, then imported again over it: the replaced
// items take their NF Paulista rows along (a bulk import of exits still stores its notes).
TEST_F(DadosNFPaulistaItemSaida, SaidaImportadaDeNovoNaoDeixaOrfao) {
  C c(Con());
  for (const bool wEmLote : {false, true}) {
    SCOPED_TRACE(wEmLote ? "importada em lote" : "gravada na tela");
    const auto d = C::SaidaPadrao();
    if (wEmLote)
      c.ImportaEmLote(d);
    else
      c.Grava(d);
    const std::string k = std::to_string(
        Num("select max(BDCHAVE) from OKA_EMP_TMOVSAI where BDCODEMP = " + std::to_string(C::cEmpresa)));
    ASSERT_EQ(Num("select count(*) from OKA_EMP_TMOVSAIITENS where BDCHAVE = " + k), 2);
    Salva(k, "2", "30,00", "0");
    ASSERT_EQ(Num("select count(*) from OKA_EMP_TMOVSAI_INF_NF_SP where BDCHAVE = " + k), 1);
    ConfereSemOrfaos("com os dados do item");
    c.ImportaEmLote(d, true);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAIITENS where BDCODEMP = " + std::to_string(C::cEmpresa)), 2);
    EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAI_INF_NF_SP"), 0);
    ConfereSemOrfaos("depois da nova importação");
    c.Exclui(d);
  }
}

TEST_F(DadosNFPaulistaItemSaida, OrdemVaziaGravaZero) {
  Salva("", "", "5,00", "");
  EXPECT_EQ(Num("select count(*) from OKA_EMP_TMOVSAI_INF_NF_SP where BDCODEMP = " + std::to_string(C::cEmpresa) +
                " and BDCHAVE = 0 and BDORDEM = 0 and BDVLRTOTFRETE = 5 and BDVLRTOTSEGURO = 0"),
            1);
}

}  // namespace DadosNFPaulistaItemSaidaTest_
}  // namespace escrita
