#pragma once
// TXMLXImport: the framework's base of XML importers. It keeps the files of a run (each with the
// object the caller attached: a capture identifier or a TDadosXMLTorvane), the read-only switch,
// the status frame, the inconsistency list, the XML document of the current file, the automatic
// kind of the run, the capture identifier and name of the current file and the process log. The
// importer drives the run; the base only holds what every XML importer shares.

#include <memory>
#include <string>
#include <vector>

#include "platform/kvt/TipoImportacaoAutomatica.h"
#include "platform/rtl/Component.h"

namespace escrita {

class TXMLX_Doc;
class TXMLX_LeituraAntecipada;
class TXMLX_Node;
class TInconsistencias_KVT;
class TfrStatusProcesso;
struct TDadosXMLTorvane;

// A file of the run: its full path, and what the caller attached (at most one of the two).
struct TArquivoXMLImportacao {
  std::string FCaminho;
  int FIDPulvo = 0;
  std::shared_ptr<TDadosXMLTorvane> FDados;
};

class TXMLXImport : public TComponent {
  KVT_CLASS(TXMLXImport, TComponent)

public:
  explicit TXMLXImport(TComponent* prOwner);
  ~TXMLXImport() override;

  void SetListaArquivos(const std::vector<TArquivoXMLImportacao>& prLista) { FListaArquivos = prLista; }
  const std::vector<TArquivoXMLImportacao>& GetListaArquivos() const { return FListaArquivos; }
  void SetSomenteLeitura(bool prSomenteLeitura) { FSomenteLeitura = prSomenteLeitura; }
  bool GetSomenteLeitura() const { return FSomenteLeitura; }
  // Whether a run creates its own managers (false: the caller sets them all before the run).
  void SetCriaNodos(bool prCria) { FCriaNodos = prCria; }
  bool GetCriaNodos() const { return FCriaNodos; }
  // The status frame of the run (not owned; nullptr: the run creates one on the owner).
  void SetProgressBar(TfrStatusProcesso* prStatus) { FStatus = prStatus; }
  TfrStatusProcesso* GetProgressBar() const { return FStatus; }
  void setTipoImportacaoAutomatica(TTipoImportacaoAutomatica prTipo) { FTipoImportacaoAutomatica = prTipo; }
  TTipoImportacaoAutomatica GetTipoImportacaoAutomatica() const { return FTipoImportacaoAutomatica; }
  // Frees the list held before (when it is the importer's own) and keeps the one given (not owned).
  void SetInconsistenciaKVT(TInconsistencias_KVT* prLista);
  // The list held; the importer creates its own on first use.
  TInconsistencias_KVT* GetInconsistenciasKVT();

  // The first element of that name below prNode (at any depth), or nullptr.
  static TXMLX_Node* PesquisaNodeDoc(const TXMLX_Node* prNode, const std::string& prNome);

  // Process log of the run, one line per step.
  void AddLogProcesso(const std::string& prTexto) { FLogProcesso.push_back(prTexto); }
  const std::vector<std::string>& GetLogProcesso() const { return FLogProcesso; }

  // Run of the importer (the base clears the process log).
  virtual void ImportaArquivos() { FLogProcesso.clear(); }
  // Managers of a run (the base has none).
  virtual void CriaDAO() {}

protected:
  TXMLX_Doc* XMLDoc();
  void LiberaXMLDoc();

  // The files of the list read ahead while the run works on one of them, from its creation until
  // it goes out of scope (its thread is then stopped and joined). Not with a single file, nor with
  // ESCRITA_XML_LEITURA_ANTECIPADA set to 0 (each file is then read at its turn).
  class TLeituraDaExecucao {
  public:
    explicit TLeituraDaExecucao(TXMLXImport& prImportador);
    ~TLeituraDaExecucao();
    TLeituraDaExecucao(const TLeituraDaExecucao&) = delete;
    TLeituraDaExecucao& operator=(const TLeituraDaExecucao&) = delete;

  private:
    TXMLXImport& FImportador;
  };
  // File prIndice of the list loaded into XMLDoc() as XMLDoc()->LoadFromFileSeAbrir loads it (false:
  // it does not open; a file that does not read raises), taken from the read-ahead when one is on.
  bool CarregaArquivoDaLista(size_t prIndice);

  std::vector<TArquivoXMLImportacao> FListaArquivos;
  bool FSomenteLeitura = false;
  bool FCriaNodos = true;
  TfrStatusProcesso* FStatus = nullptr;
  TTipoImportacaoAutomatica FTipoImportacaoAutomatica = tiaNenhum;
  std::string FNomeArquivo;
  int FIDPulvo = 0;

private:
  TInconsistencias_KVT* FInconsistencias = nullptr;
  TInconsistencias_KVT* FInconsistenciasProprias = nullptr;
  std::unique_ptr<TXMLX_Doc> FXMLDoc;
  std::unique_ptr<TXMLX_LeituraAntecipada> FLeitura;
  std::vector<std::string> FLogProcesso;
};

}  // namespace escrita
