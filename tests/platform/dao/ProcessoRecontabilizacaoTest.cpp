// The re-accounting process: each manager taking part is written on its own, its deletions and then
// its postings in one transaction; a manager whose run added errors, or whose postings fail, leaves
// its old rows as they were, and the other managers are written all the same.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/ConfContasOnlineTroca.h"
#include "platform/kvt/dao/ContabilizacaoMGR.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/kvt/dao/ProcessoRecontabilizacao.h"
#include "platform/rtl/SysUtils.h"
#include "support/BancoTeste.h"

namespace escrita {
namespace processo_recontabilizacao_test {

// A manager owning one posting key of company 1: the deletion removes its old posting, the run
// queues a new one (and, when asked, a second with a key already taken, which fails), or adds an
// error.
class TGerenteRecontabilizavel_PR : public TDAOFactory {
  KVT_CLASS(TGerenteRecontabilizavel_PR, TDAOFactory)

public:
  TGerenteRecontabilizavel_PR(TComponent* prOwner, std::string prDescricao, int prChaveAntiga, int prChaveNova)
      : TDAOFactory(prOwner, "dmYKEmpresaCadastro", "TBQNAB_EMPRESAS_TLAN", "QNAB_EMPRESAS_TLAN", 0, tpTable, ""),
        FDescricao(std::move(prDescricao)), FChaveAntiga(prChaveAntiga), FChaveNova(prChaveNova) {}

  bool FoiCriadoProcessoRecontabiliza() override { return FParticipa; }
  std::string GetDescricaoClasseRecontabiliza() override { return FDescricao; }
  bool ReContabiliza(TDateTime, TDateTime, int prPlano, int prEmpresa, TInconsistencias_KVT* prLista) override {
    ++FExecucoes;
    FPlanoRecebido = prPlano;
    TContabilizacaoMGR* c = Criar_Contabilizacao(100);
    c->AddInsert_Adicional("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDVALOR, BDTIPOLAN) values (" +
                           std::to_string(prEmpresa) + ", " + std::to_string(FChaveNova) + ", 10, 5, 100)");
    if (FFalhaNaPostagem)
      c->AddInsert_Adicional("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDVALOR, BDTIPOLAN) values (" +
                             std::to_string(prEmpresa) + ", " + std::to_string(FChaveNova) + ", 10, 5, 100)");
    if (FComErro) prLista->Add_Erro("Conta não configurada no plano novo.");
    return !FComErro;
  }
  std::vector<std::string> Exclusoes(int prEmpresa) const {
    return {"delete from QNAB_EMPRESAS_TLAN where BDCODEMP = " + std::to_string(prEmpresa) +
            " and BDCHAVE = " + std::to_string(FChaveAntiga)};
  }

  bool FParticipa = true;
  bool FComErro = false;
  bool FFalhaNaPostagem = false;
  int FExecucoes = 0;
  int FPlanoRecebido = 0;

private:
  std::string FDescricao;
  int FChaveAntiga;
  int FChaveNova;
};

class ProcessoRecontabilizacao : public ::testing::Test {
protected:
  teste::TBancoTeste FBanco;
  std::unique_ptr<TComponent> FDono = std::make_unique<TComponent>(nullptr);
  std::unique_ptr<TInconsistencias_KVT> FLista = std::make_unique<TInconsistencias_KVT>(nullptr);

  void SetUp() override {
    for (int k : {1, 2, 3})
      FBanco.Conexao().ExecSQL("insert into QNAB_EMPRESAS_TLAN (BDCODEMP, BDCHAVE, BDDEBITO, BDVALOR, BDTIPOLAN) "
                               "values (1, " + std::to_string(k) + ", 10, 5, 100)");
  }
  TGerenteRecontabilizavel_PR* Gerente(const std::string& prDescricao, int prAntiga, int prNova) {
    return TDAOFactory::CriaDAO<TGerenteRecontabilizavel_PR>(FDono.get(), prDescricao, prAntiga, prNova);
  }
  void Adiciona(TProcessoRecontabilizacaoMGR& p, TGerenteRecontabilizavel_PR* g) {
    p.AddDAO(g, [g](TDateTime, TDateTime, int, int prEmpresa) { return g->Exclusoes(prEmpresa); });
  }
  bool Existe(int prChave) {
    return FBanco.Conexao()
               .ValorSQL("select count(*) from QNAB_EMPRESAS_TLAN where BDCODEMP = 1 and BDCHAVE = " +
                         std::to_string(prChave))
               .AsInt64Def() > 0;
  }
};

TEST_F(ProcessoRecontabilizacao, ManagerWithErrorsKeepsItsRowsAndTheOthersAreWritten) {
  TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
  auto* a = Gerente("Rateios A", 1, 11);
  auto* b = Gerente("Rateios B", 2, 12);
  auto* c = Gerente("Fora", 3, 13);
  b->FComErro = true;
  c->FParticipa = false;
  Adiciona(p, a);
  Adiciona(p, b);
  Adiciona(p, c);
  TSaidaStatusGravadora wSaida;
  TSaidaStatus* wAntes = TfrStatusProcesso::SetSaidaPadrao(&wSaida);
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr));
  p.SetStatus(wStatus.get());
  const bool r = p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 7, FLista.get());
  TfrStatusProcesso::SetSaidaPadrao(wAntes);

  EXPECT_FALSE(r);
  EXPECT_FALSE(Existe(1));  // A: old deleted, new written
  EXPECT_TRUE(Existe(11));
  EXPECT_TRUE(Existe(2));   // B: nothing of its run
  EXPECT_FALSE(Existe(12));
  EXPECT_TRUE(Existe(3));   // C does not take part
  EXPECT_EQ(c->FExecucoes, 0);
  EXPECT_EQ(a->FPlanoRecebido, 7);
  EXPECT_EQ(p.GetGravados(), std::vector<std::string>{"Rateios A"});
  EXPECT_EQ(p.GetNaoGravados(), std::vector<std::string>{"Rateios B"});
  EXPECT_TRUE(b->Criar_Contabilizacao(100)->GetInsert_Adicional().empty());
  const auto wRotulos = wSaida.TextosMostrados(0);
  EXPECT_EQ(wRotulos, (std::vector<std::string>{"Rateios A", "Rateios B"}));
}

TEST_F(ProcessoRecontabilizacao, FailingPostingsRollBackTheirDeletionsAndTheRunGoesOn) {
  TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
  auto* a = Gerente("Rateios A", 1, 11);
  auto* b = Gerente("Rateios B", 2, 12);
  a->FFalhaNaPostagem = true;
  Adiciona(p, a);
  Adiciona(p, b);
  EXPECT_FALSE(p.Executa(1, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 7, FLista.get()));
  EXPECT_TRUE(Existe(1));   // A's deletion rolled back with its postings
  EXPECT_FALSE(Existe(11));
  EXPECT_FALSE(Existe(2));  // B written
  EXPECT_TRUE(Existe(12));
  ASSERT_EQ(FLista->CountErros(), 1);
  EXPECT_EQ(FLista->Items(0).FMensagem.rfind("Rateios A: ", 0), 0u);
  EXPECT_FALSE(FBanco.Conexao().InTransaction());
  // A second run with the fault mended writes A.
  a->FFalhaNaPostagem = false;
  auto wLista2 = std::make_unique<TInconsistencias_KVT>(nullptr);
  EXPECT_FALSE(p.Executa(1, EncodeDate(2024, 1, 1), EncodeDate(2024, 1, 31), 7, wLista2.get()));  // B: its new key is taken now
  EXPECT_FALSE(Existe(1));
  EXPECT_TRUE(Existe(11));
}

// The manager gets the run's frame, its own accounting object and the plan exchange before its run.
TEST_F(ProcessoRecontabilizacao, TheManagerIsHandedTheFrameItsAccountingObjectAndThePlanExchange) {
  TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
  auto* a = Gerente("Rateios A", 1, 11);
  TContextoRecontabilizacao wRecebido;
  int wPreparos = 0;
  p.AddDAO(
      a, [a](TDateTime, TDateTime, int, int prEmpresa) { return a->Exclusoes(prEmpresa); },
      [&](const TContextoRecontabilizacao& c) {
        wRecebido = c;
        ++wPreparos;
        EXPECT_EQ(a->FExecucoes, 0);  // before the manager's run
      });
  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr));
  p.SetStatus(wStatus.get());
  EXPECT_TRUE(p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 7, FLista.get()));
  EXPECT_EQ(wPreparos, 1);
  EXPECT_EQ(wRecebido.Status, wStatus.get());
  EXPECT_EQ(wRecebido.Contabilizacao, a->GetContabilizacao());
  ASSERT_NE(wRecebido.ConfiguracaoDePara, nullptr);
  FBanco.Conexao().ExecSQL("insert into TINTCONF_CONTAS_ONLINE_TROCA (BDCODPLANOORIGEM, BDCHAVECONFORIGEM, "
                           "BDDATAINICIO, BDCODPLANODESTINO, BDCHAVECONFDESTINO) values (3, 4, '2024-01-01', 7, 40)");
  EXPECT_EQ(wRecebido.ConfiguracaoDePara->GetConfiguracaoDePara(3, 4, EncodeDate(2024, 2, 1)).wChaveConfig, 40);
  // A cancelled frame stops the run before the next manager: nothing of it is written.
  auto* b = Gerente("Rateios B", 2, 12);
  TProcessoRecontabilizacaoMGR p2(FDono.get(), &FBanco.Conexao());
  Adiciona(p2, b);
  p2.SetStatus(wStatus.get());
  wStatus->Cancela();
  EXPECT_FALSE(p2.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 7, FLista.get()));
  EXPECT_EQ(b->FExecucoes, 0);
  EXPECT_TRUE(Existe(2));
}

TEST_F(ProcessoRecontabilizacao, RefusesAMissingCompanyListOrAnInvertedPeriod) {
  TProcessoRecontabilizacaoMGR p(FDono.get(), &FBanco.Conexao());
  EXPECT_THROW(p.Executa(0, EncodeDate(2024, 1, 1), TDateTime(), 7, FLista.get()), Exception);
  EXPECT_THROW(p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 7, nullptr), Exception);
  EXPECT_THROW(p.Executa(1, EncodeDate(2024, 2, 1), EncodeDate(2024, 1, 1), 7, FLista.get()), Exception);
  EXPECT_TRUE(p.Executa(1, EncodeDate(2024, 1, 1), TDateTime(), 7, FLista.get()));  // nobody to run
}

}  // namespace processo_recontabilizacao_test
}  // namespace escrita
