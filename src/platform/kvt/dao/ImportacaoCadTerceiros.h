#pragma once
// TImportacaoCadTerceiros: the framework's participant-import object. An importer resets it, gives
// the participant's data one by one and calls SetRegistro, which registers the participant (with
// its per-reference row) in the participant registry it was handed when the registry holds no
// participant of that document and registration; the registry stages the rows until the import is
// confirmed. It owns none of the managers it is handed.

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/kvt/dao/DAOFactory.h"

namespace escrita {

// Cities and countries new to the registry that the participants of a command's import need
// (platform/kvt/Interrupcao.h: the command line's runs) are registered with the documents, by the
// review's commit, instead of at once: an import interrupted or refused whole leaves none. Elsewhere
// (screens, other callers) they are registered at once, as before.
// Writes the ones kept for prConexao's database (in its open transaction) and forgets them.
void GravaCadastrosPendentesImportacao(TConexaoBanco& prConexao);

// A city of the registry as the entries name it: its code, name and state (code and abbreviation).
struct TCidadeRegistro {
  int Codigo = 0;
  std::string Nome;
  int CodUF = 0;
  std::string SiglaUF;
};
// The city whose registry code is prCodCid: a row of TCIDADE, else one a command's run registered
// and keeps for its commit, which the entries of that run name as any other (their city, their
// state, the nature their state asks for). False when neither knows it.
bool CidadeDoRegistro(TConexaoBanco& prConexao, int prCodCid, TCidadeRegistro& prCidade);
// A city a command's run registered and keeps for its commit, as the registry will answer for it:
// its code when its national (IBGE) code is prCodigo, else when its code is prCodigo, else when its
// name is prNome (trimmed, any case) in the state prSiglaUF (any state when empty); 0 when none.
int CidadePendenteImportacao(TConexaoBanco& prConexao, int prCodigo, const std::string& prNome,
                             const std::string& prSiglaUF);
// The country's municipalities of each state that a run looked at (state → name without accents in
// capitals, national code, name): a run that names many cities by name and state reads each
// state's once. The table changes only with the database's structure.
using TMunicipiosLidos = std::map<std::string, std::vector<std::tuple<std::string, int, std::string>>>;
// The registry code of the city of national (IBGE) code prCodIBGE: the registry's (by that code,
// else by prNome in prSiglaUF), one this run registers already, else the city registered now (kept
// for the review's commit in a command's run) under prNome, else "Município <code>", in prSiglaUF,
// else the state of the code's first two digits. Its code is the national one when free, else a
// key above every stored code. 0 when nothing names the city, or the code is no city of the
// country's (not seven digits; 9999999 is abroad). prLidos (optional) keeps the states read for
// the caller's next participants.
int CidadeDoCodigoNacional(TConexaoBanco& prConexao, int prCodIBGE, const std::string& prNome,
                           const std::string& prSiglaUF, TMunicipiosLidos* prLidos = nullptr);

class TImportacaoCadTerceiros : public TComponent {
  KVT_CLASS(TImportacaoCadTerceiros, TComponent)

public:
  explicit TImportacaoCadTerceiros(TComponent* prOwner) : TComponent(prOwner) {}

  // The participant registry, its per-reference manager and the city manager of the registry.
  TDAOFactory* FDAOTerceiro = nullptr;
  TDAOFactory* FDAOTerceiro_Ref = nullptr;
  TDAOFactory* FDAOCidadesExistentes = nullptr;
  // Told, when a participant is registered, of each of its texts longer than its column (name,
  // address, registrations...): the text is stored cut to the column's characters, and the line
  // says which participant, which text and both sizes. Nothing is told when it is not set.
  std::function<void(const std::string&)> FAvisaCorte;

  void InicializaVariaveis();
  void SetRefEmp(int v) { FRefEmp = v; }
  // Stored with the CNPJ/CPF mask.
  void SetCNPJ(const std::string& v);
  void SetNome(const std::string& v) { FNome = v; }
  void SetApelido(const std::string& v) { FApelido = v; }
  void SetLogradouro(const std::string& v) { FLogradouro = v; }
  void SetEndereco(const std::string& v) { FEndereco = v; }
  void SetNumero(const std::string& v) { FNumero = v; }
  void SetComplemento(const std::string& v) { FComplemento = v; }
  void SetCEP(const std::string& v) { FCEP = v; }
  void SetBairro(const std::string& v) { FBairro = v; }
  void SetDDD(const std::string& v) { FDDD = v; }
  void SetFone(const std::string& v) { FFone = v; }
  void SetDDDFax(const std::string& v) { FDDDFax = v; }
  void SetFax(const std::string& v) { FFax = v; }
  void SetEmail(const std::string& v) { FEmail = v; }
  void SetIE(const std::string& v) { FIE = v; }
  void SetIM(const std::string& v) { FIM = v; }
  void SetDataCadastro(TDateTime v) { FDataCadastro = v; }
  void SetCodCid(int v) { FCodCid = v; }
  void SetNomeCidade(const std::string& v) { FNomeCidade = v; }
  void SetSiglaUF(const std::string& v) { FSiglaUF = v; }
  void SetCodTipo(int v) { FCodTipo = v; }
  // The participant's country: its code (0: none given) and its name, by which the code is looked
  // up in the country registry when none is given.
  void SetCodPais(int v) { FCodPais = v; }
  void SetNomePais(const std::string& v) { FNomePais = v; }
  int GetCodPais() const { return FCodPais; }
  const std::string& GetNomePais() const { return FNomePais; }
  // Registers the participant when the registry has none of its document and registration (an
  // exempt or missing registration matches the document alone); answers its code (0 without a
  // registry or a document). A foreign participant (no document, state "EX", a name) is found by
  // its name among the participants without a document, else registered without one. A new
  // participant takes the state given, else its city's.
  int SetRegistro();
  // No document, state "EX" and a name.
  bool Estrangeiro() const;
  // Reserves in one step of the participants' sequence the codes of the next prQuantidade
  // participants this writer registers, for this run (one opening of the registry's connection):
  // given out in the order they are registered, the codes one step per participant would give
  // when no other hand takes codes meanwhile, and distinct from theirs when one does. Beyond them
  // (or in another run) each new participant takes one step again. A code the registry holds in
  // memory is passed over.
  void ReservaCodigos(int prQuantidade);

  const std::string& GetCNPJ() const { return FCNPJ; }
  // The registration as registered: trimmed, "ISENTO" when none.
  std::string GetIERegistro() const;

private:
  int CidadeDoNome();
  int CodigoUF(int prCodCid);

  int FRefEmp = 0;
  std::string FCNPJ, FNome, FApelido, FLogradouro, FEndereco, FNumero, FComplemento, FCEP, FBairro, FDDD, FFone,
      FDDDFax, FFax, FEmail, FIE, FIM, FNomeCidade, FSiglaUF;
  TDateTime FDataCadastro;
  int FCodCid = 0;
  int FCodTipo = -1;
  int PaisDoNome();
  int FCodPais = 0;
  std::string FNomePais;
  // The states whose municipalities this writer's participants looked at.
  TMunicipiosLidos FMunicipiosLidos;
  // What the registry answered for this writer's participants, asked once per run (one opening of
  // one connection): the city of a code, name and state (as given); the state of an abbreviation
  // and of a city. Only codes found are kept: what the registry lacks is asked again.
  struct TRespostasRegistro {
    const TConexaoBanco* Conexao = nullptr;
    uint64_t Abertura = 0;
    std::map<std::tuple<int, std::string, std::string>, int> Cidades;
    std::map<std::string, int> UFsSigla;
    std::map<int, int> UFsCidade;
  } FRespostas;
  TRespostasRegistro& Respostas(const TConexaoBanco& prConexao);
  // The codes ReservaCodigos reserved and not given out yet (Proximo to Ultimo).
  struct TCodigosReservados {
    const TConexaoBanco* Conexao = nullptr;
    uint64_t Abertura = 0;
    int64_t Proximo = 1, Ultimo = 0;
  } FReservados;
  int CodigoNovo(TDAOFactory& prRegistro);
};

}  // namespace escrita
