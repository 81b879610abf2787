#pragma once
// The inconsistency list of a run: problems found in data are items of this list, not exceptions.
// Items keep their insertion order and their text as added ("#SISTEMA#" is replaced by the
// system's name only when the list is shown).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/rtl/Component.h"
#include "platform/rtl/Variant.h"

namespace escrita {

enum TTipoInconsistencia : int { tiAtencao, tiErro, tiInformativo, tiErroContabil };

enum TCategoriaInconsistencia : int {
  ciNenhum,
  ciRegistroDuplicado,
  ciPulvo_NotaEntrada_Canc,
  ciDuplicata_AVista,
  ciDuplicata_Outras,
  ciNaoMostrar
};

// The primary key of a row: its key columns and their values, in key order.
struct TCampoPK {
  std::string FCampo;
  Variant FValor;
};

class TListaPK {
public:
  TListaPK() = default;
  TListaPK(std::initializer_list<TCampoPK> prCampos) : FCampos(prCampos) {}
  void Add(const std::string& prCampo, const Variant& prValor) { FCampos.push_back({prCampo, prValor}); }
  int Count() const { return static_cast<int>(FCampos.size()); }
  bool IsEmpty() const { return FCampos.empty(); }
  const std::vector<TCampoPK>& Campos() const { return FCampos; }
  // Value of a key column (case-insensitive name); Null when absent.
  Variant Valor(std::string_view prCampo) const;
  // "BDCODEMP=1;BDCHAVE=20" (values as text, Null as empty).
  std::string Texto() const;
  bool operator==(const TListaPK& prOutra) const;

private:
  std::vector<TCampoPK> FCampos;
};

struct TItemInconsistencia {
  TTipoInconsistencia FTipo = tiAtencao;
  std::string FMensagem;
  std::string FTitulo;
  bool FFlag = false;              // the caller's flag, kept with the item
  std::string FChave;              // key text given, or the text of the key list
  TListaPK FListaPK;               // the row's key list, when one was given
  TCategoriaInconsistencia FCategoria = ciNenhum;
  std::shared_ptr<const nlohmann::json> FJSON;  // extra data ({"Arquivo": path} ...); nullptr when none
  std::string FChaveDocumento;     // the document's key (access key of an NF-e ...)
  int FCodPlano = 0;               // accounting errors: the on-line accounting plan
  std::string FClassificacao;      // accounting errors: the account classification searched
  std::string FDescricaoNodo;      // caption of the review-tree node whose check added the item
  bool FRecusa = false;            // a document or file the reader left out: nothing of it was stored

  // The payload, or an empty JSON object.
  const nlohmann::json& JSON() const;
};

class TInconsistencias_KVT : public TComponent {
  KVT_CLASS(TInconsistencias_KVT, TComponent)

public:
  explicit TInconsistencias_KVT(TComponent* prOwner);
  ~TInconsistencias_KVT() override;

  // Message, flag, row key (text or key list), category, extra data, document key.
  void Add_Atencao(const std::string& prMensagem, bool prFlag = false, const std::string& prChave = "",
                   TCategoriaInconsistencia prCategoria = ciNenhum, const nlohmann::json* prJSON = nullptr,
                   const std::string& prChaveDocumento = "");
  void Add_Atencao(const std::string& prMensagem, bool prFlag, const TListaPK* prListaPK,
                   TCategoriaInconsistencia prCategoria = ciNenhum, const nlohmann::json* prJSON = nullptr,
                   const std::string& prChaveDocumento = "");
  void Add_Erro(const std::string& prMensagem, bool prFlag = false, const std::string& prChave = "",
                TCategoriaInconsistencia prCategoria = ciNenhum, const nlohmann::json* prJSON = nullptr,
                const std::string& prChaveDocumento = "");
  void Add_Erro(const std::string& prMensagem, bool prFlag, const TListaPK* prListaPK,
                TCategoriaInconsistencia prCategoria = ciNenhum, const nlohmann::json* prJSON = nullptr,
                const std::string& prChaveDocumento = "");
  // An attention item that tells a document or file the reader refused (FRecusa): nothing of it was
  // stored, whatever the run did with the rest.
  void Add_Recusa(const std::string& prMensagem, const TListaPK* prListaPK = nullptr,
                  const nlohmann::json* prJSON = nullptr);
  // The same refusal told as an error (a file that could not be read, one of another company...),
  // with its extra data.
  void Add_ErroRecusa(const std::string& prMensagem, const TListaPK* prListaPK = nullptr,
                      const nlohmann::json* prJSON = nullptr);
  // Message, title, flag, row key, category, extra data; and the same without a title.
  void Add_Informativo(const std::string& prMensagem, const std::string& prTitulo, bool prFlag,
                       const TListaPK* prListaPK = nullptr, TCategoriaInconsistencia prCategoria = ciNenhum,
                       const nlohmann::json* prJSON = nullptr);
  void Add_Informativo(const std::string& prMensagem, bool prFlag = true, const TListaPK* prListaPK = nullptr,
                       TCategoriaInconsistencia prCategoria = ciNenhum, const nlohmann::json* prJSON = nullptr);
  // A text where the flag goes would be taken as true: refused at compile time.
  void Add_Atencao(const std::string&, const char*) = delete;
  void Add_Erro(const std::string&, const char*) = delete;
  void Add_Informativo(const std::string&, const char*) = delete;
  // An accounting error: message, the on-line accounting plan, the account classification.
  void Add_Erro_Contabil(const std::string& prMensagem, int prCodPlano, const std::string& prClassificacao);

  // Items kept (at most the limit).
  int Count() const { return static_cast<int>(FItens.size()); }
  const TItemInconsistencia& Items(int prIndex) const;
  const std::vector<TItemInconsistencia>& Itens() const { return FItens; }
  // Replaces every occurrence of prDe by prPara in the messages of the items kept (a name not yet
  // known when the message was written).
  void SubstituiTextoMensagens(const std::string& prDe, const std::string& prPara);
  // The items from index prDesde on that carry a row key and no node yet take prDescricao as the
  // caption of their node (the review run calls it after each node's check).
  void MarcaDescricaoNodo(int prDesde, const std::string& prDescricao);
  // Items added of each kind, those beyond the limit included: an error is never hidden by the
  // limit. CountErros counts accounting errors too.
  int CountErros() const { return FQtdErros + FQtdErrosContabeis; }
  int CountErrosContabeis() const { return FQtdErrosContabeis; }
  int CountAtencao() const { return FQtdAtencao; }
  int CountInformativo() const { return FQtdInformativo; }
  void Clear();
  // Takes out the items from index prDesde on, the counts of their kinds with them, and gives them
  // back in order (a caller that gathers them by cause adds its own lines back with AdicionaItem).
  std::vector<TItemInconsistencia> RetiraDesde(int prDesde);
  // Adds an item as it stands, its kind counted.
  void AdicionaItem(TItemInconsistencia prItem) { Adiciona(std::move(prItem), nullptr); }

  // At most prLimite items are kept (0 or less: no limit); the items added beyond it are counted
  // but not kept, and the list tells it was cut.
  void SetLimiteQuantidadeInconsistencias(int prLimite) { FLimite = prLimite; }
  int GetLimiteQuantidadeInconsistencias() const { return FLimite; }
  bool GetCortada() const { return FDescartadas > 0; }
  int GetQuantidadeDescartada() const { return FDescartadas; }

  // One line per item as shown ("Erro: ...", "#SISTEMA#" replaced), then the cut notice.
  std::vector<std::string> LinhasExibicao() const;
  // Shows the list through the installed dialog responder (nothing when it is empty).
  void Execute();
  // The arguments some callers pass (false, true, true, true, title): the list is shown whole,
  // under the title when one is given.
  void Execute(bool prFlag, bool prFlag2, bool prFlag3, bool prFlag4, const std::string& prTitulo);

private:
  void Adiciona(TItemInconsistencia&& prItem, const nlohmann::json* prJSON);

  std::vector<TItemInconsistencia> FItens;
  int FLimite = 0;
  int FDescartadas = 0;
  int FQtdErros = 0;
  int FQtdErrosContabeis = 0;
  int FQtdAtencao = 0;
  int FQtdInformativo = 0;
};

}  // namespace escrita
