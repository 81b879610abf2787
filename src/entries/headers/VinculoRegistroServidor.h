#pragma once
// Common steps of the linkers that ask the application server for the registered codes of an import's
// dependent rows (observations, complementary information): each registered data object has its
// master-detail link taken off, so that record numbers address all of its rows, and given back after
// the answer (also when nothing was sent or the answer is refused); the request carries one element
// per object with rows to link; the answer is applied register by register.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace escrita {

class TDAOFactory;
class TConexaoBanco;

class TVinculoRegistroServidor {
public:
  virtual ~TVinculoRegistroServidor();
  TVinculoRegistroServidor(const TVinculoRegistroServidor&) = delete;
  TVinculoRegistroServidor& operator=(const TVinculoRegistroServidor&) = delete;

  // The registered object whose class name is prClassName.
  TDAOFactory* GetDaoForClass(const std::string& prClassName);
  // Sends the request (when anything was collected) and applies the answer; every registered object
  // gets its master-detail link back in any case.
  void Vincular();
  // The request as sent (empty before Vincular or when nothing was sent).
  const std::string& GetRequisicao() const { return FRequisicao; }

protected:
  // One register: pairs of name and text.
  using TRegistroVinculo = std::vector<std::pair<std::string, std::string>>;
  // A member of the request: name and its JSON text ("5", "\"0\"").
  using TMembroJSON = std::pair<std::string, std::string>;
  // Reads a text of an answer register: false when absent; a JSON null reads "Null".
  using TLeitor = std::function<bool(const char* prNome, std::string& prValor)>;

  TVinculoRegistroServidor();
  // Registers prDao and takes its master-detail link off (given back by Vincular).
  void RegistraDao(TDAOFactory* prDao);
  // The registers collected from the rows of a registered object; none: no element is sent for it.
  void AdicionaElemento(TDAOFactory* prDao, const std::vector<TRegistroVinculo>& prRegistros);

  // The request's members before and after "Dependentes".
  virtual void MembrosRequisicao(std::vector<TMembroJSON>& prAntes, std::vector<TMembroJSON>& prDepois) = 0;
  virtual std::string Envia(TConexaoBanco& prConexao, const std::string& prRequisicao) = 0;
  virtual std::string MensagemRespostaInvalida() const = 0;
  // Before the registers of an answered object (may raise).
  virtual void AntesDosRegistros(TDAOFactory* prDao) { (void)prDao; }
  // One answer register of an object.
  virtual void AplicaRegistro(TDAOFactory* prDao, const TLeitor& prLe) = 0;

private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  std::string FRequisicao;
};

}  // namespace escrita
