#include "entries/headers/VinculoRegistroServidor.h"

#include "entries/headers/Observacao.h"
#include "platform/enlace/servidor/MetodosClient.h"
#include "platform/kvt/dao/DAOFactory.h"
#include "platform/rtl/SysUtils.h"

namespace escrita {

struct TVinculoRegistroServidor::TImpl {
  std::vector<TImportacaoYKClient::TElementoVinculoRegistros> Elementos;
  // The object of each element sent, in the order sent.
  std::vector<TDAOFactory*> DaoElementos;
  std::vector<TDAOFactory*> ListaDAO;
  std::vector<TLigacaoMestreSalva> Ligacoes;
};

TVinculoRegistroServidor::TVinculoRegistroServidor() : FImpl(std::make_unique<TImpl>()) {}

TVinculoRegistroServidor::~TVinculoRegistroServidor() = default;

void TVinculoRegistroServidor::RegistraDao(TDAOFactory* prDao) {
  FImpl->ListaDAO.push_back(prDao);
  FImpl->Ligacoes.push_back(TLigacaoMestreSalva::Desliga(prDao));
}

void TVinculoRegistroServidor::AdicionaElemento(TDAOFactory* prDao, const std::vector<TRegistroVinculo>& prRegistros) {
  if (prRegistros.empty()) return;
  FImpl->Elementos.push_back({std::string(prDao->ClassName()), prRegistros});
  FImpl->DaoElementos.push_back(prDao);
}

TDAOFactory* TVinculoRegistroServidor::GetDaoForClass(const std::string& prClassName) {
  for (TDAOFactory* d : FImpl->ListaDAO)
    if (std::string(d->ClassName()) == prClassName) return d;
  return nullptr;
}

void TVinculoRegistroServidor::Vincular() {
  struct TReliga {
    std::vector<TLigacaoMestreSalva>& L;
    ~TReliga() {
      for (const auto& l : L) l.Religa();
    }
  } wReliga{FImpl->Ligacoes};
  if (FImpl->Elementos.empty()) return;
  std::vector<TMembroJSON> wAntes, wDepois;
  MembrosRequisicao(wAntes, wDepois);
  FRequisicao = TImportacaoYKClient::MontaRequisicaoVinculoRegistros(wAntes, FImpl->Elementos, wDepois);
  const std::string wResposta = Envia(FImpl->ListaDAO.front()->Conexao(), FRequisicao);
  std::vector<TImportacaoYKClient::TElementoRespostaVinculo> wAns;
  if (!TImportacaoYKClient::LeRespostaVinculoRegistros(wResposta, wAns)) throw Exception(MensagemRespostaInvalida());
  for (size_t i = 0; i < wAns.size(); ++i) {
    const auto& e = wAns[i];
    // The server answers the elements in the order sent: two objects of one class (the C195 and
    // C595 observations of a note) each get their own answer, not the first one's.
    TDAOFactory* d = nullptr;
    if (e.TemClasse)
      d = i < FImpl->DaoElementos.size() && std::string(FImpl->DaoElementos[i]->ClassName()) == e.Classe
              ? FImpl->DaoElementos[i]
              : GetDaoForClass(e.Classe);
    // An element naming no registered object ends the processing of the answer.
    if (!d) break;
    AntesDosRegistros(d);
    if (!e.TemRegistros) continue;
    for (const auto& r : e.Registros) {
      AplicaRegistro(d, [&](const char* prNome, std::string& prValor) {
        const auto it = r.find(prNome);
        if (it == r.end()) return false;
        prValor = it->second;
        return true;
      });
    }
  }
}

}  // namespace escrita
