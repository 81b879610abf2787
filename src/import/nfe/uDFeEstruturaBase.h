#pragma once
// Print holders of electronic fiscal documents: each holder creates, on the owner it is given, the
// empty in-memory datasets from which the host prints a document's auxiliary copy (NF-e and NFC-e,
// CT-e, BP-e, NF3e). The field layouts are fixed tables of the unit (names, order, types, sizes; no
// required field, no index, no default). The host fills and reads the rows; the module itself only
// writes the NF-e stub summary.
//
// A holder frees the datasets it holds (created or assigned) when it is destroyed. A dataset freed
// before that (by its owner, or by the host) is forgotten by the holder, never freed twice.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace escrita {

class TComponent;
class TClientDataSet;
struct TLayoutDFe;
class TVigiaDataSetsDFe;

// The digits of prChave in groups of four joined by "-"; the last group is shorter when the count
// of digits is not a multiple of four ("12.345" -> "1234-5"; no digit -> "").
std::string fFormataChaveDeAcesso(std::string_view prChave);

// What the four holders share: the owner and the dataset fields, by position.
class TDFeEstrutura {
public:
  virtual ~TDFeEstrutura();
  TDFeEstrutura(const TDFeEstrutura&) = delete;
  TDFeEstrutura& operator=(const TDFeEstrutura&) = delete;

  TComponent* Owner() const { return FOwner; }

protected:
  TDFeEstrutura(TComponent* AOwner, int prQuantidade);
  // Creates the dataset of each layout on the owner, in the order given: closed, fields defined,
  // opened empty, change log off.
  void pCriaEstruturaCds(const TLayoutDFe* prLayouts, int prQuantidade);
  TClientDataSet* Cds(int prIndice) const { return FDataSets[static_cast<size_t>(prIndice)]; }
  // Points the field at prDataSet (the one it held is left to its owner, not freed).
  void SetCds(int prIndice, TClientDataSet* prDataSet);

private:
  friend class TVigiaDataSetsDFe;
  TComponent* FOwner;
  std::vector<TClientDataSet*> FDataSets;
  std::unique_ptr<TVigiaDataSetsDFe> FVigia;
  void Esquece(const TComponent* prDataSet);
};

// NF-e and NFC-e (DANFE with the stub, logo, QR code and print parameters).
class TDFeNFeNFCeEstrutura : public TDFeEstrutura {
public:
  enum TCds : int {
    cdsIdentificacao, cdsEmitente, cdsDestinatario, cdsDadosProdutos, cdsParametros, cdsDuplicatas,
    cdsCalculoImposto, cdsTransportador, cdsVeiculo, cdsVolumes, cdsEventos, cdsISSQN, cdsFatura,
    cdsLocalRetirada, cdsLocalEntrega, cdsInformacoesAdicionais, cdsPagamento, cdsInutilizacao,
    cdsQuantidade
  };
  explicit TDFeNFeNFCeEstrutura(TComponent* AOwner);

  // Writes Emitente.ResumoCanhoto from the current rows of Identificacao, CalculoImposto and
  // Destinatario (the total with cents, "1.234,56"). Emitente needs a current row.
  void pGeraMensagensFinais();

  TClientDataSet* Identificacao() const { return Cds(cdsIdentificacao); }
  TClientDataSet* Emitente() const { return Cds(cdsEmitente); }
  TClientDataSet* Destinatario() const { return Cds(cdsDestinatario); }
  TClientDataSet* DadosProdutos() const { return Cds(cdsDadosProdutos); }
  TClientDataSet* Parametros() const { return Cds(cdsParametros); }
  TClientDataSet* Duplicatas() const { return Cds(cdsDuplicatas); }
  TClientDataSet* CalculoImposto() const { return Cds(cdsCalculoImposto); }
  TClientDataSet* Transportador() const { return Cds(cdsTransportador); }
  TClientDataSet* Veiculo() const { return Cds(cdsVeiculo); }
  TClientDataSet* Volumes() const { return Cds(cdsVolumes); }
  TClientDataSet* Eventos() const { return Cds(cdsEventos); }
  TClientDataSet* ISSQN() const { return Cds(cdsISSQN); }
  TClientDataSet* Fatura() const { return Cds(cdsFatura); }
  TClientDataSet* LocalRetirada() const { return Cds(cdsLocalRetirada); }
  TClientDataSet* LocalEntrega() const { return Cds(cdsLocalEntrega); }
  TClientDataSet* InformacoesAdicionais() const { return Cds(cdsInformacoesAdicionais); }
  TClientDataSet* Pagamento() const { return Cds(cdsPagamento); }
  TClientDataSet* Inutilizacao() const { return Cds(cdsInutilizacao); }
  // Any dataset field by position (the host assigns its own dataset here).
  TClientDataSet* DataSet(TCds prCds) const { return Cds(prCds); }
  void SetDataSet(TCds prCds, TClientDataSet* prDataSet) { SetCds(prCds, prDataSet); }
};

// CT-e (DACTE): parties, documents carried, values, transport modes, events.
class TDFeCTeEstrutura : public TDFeEstrutura {
public:
  enum TCds : int {
    cdsIdentificacao, cdsEmitente, cdsDestinatario, cdsDadosNotasFiscais, cdsParametros,
    cdsInformacoesAdicionais, cdsVolumes, cdsTomador, cdsExpedidor, cdsRecebedor, cdsRemetente,
    cdsCalculoImposto, cdsComponentesPrestacao, cdsSeguro, cdsModalRodoviario, cdsModalAereo,
    cdsMultiModal, cdsModalAquaviario, cdsRodoVeiculos, cdsRodoValePedagio, cdsRodoMotorista,
    cdsDocAnterior, cdsAnuladoComple, cdsEventos, cdsQuantidade
  };
  explicit TDFeCTeEstrutura(TComponent* AOwner);

  TClientDataSet* Identificacao() const { return Cds(cdsIdentificacao); }
  TClientDataSet* Emitente() const { return Cds(cdsEmitente); }
  TClientDataSet* Destinatario() const { return Cds(cdsDestinatario); }
  TClientDataSet* DadosNotasFiscais() const { return Cds(cdsDadosNotasFiscais); }
  TClientDataSet* Parametros() const { return Cds(cdsParametros); }
  TClientDataSet* InformacoesAdicionais() const { return Cds(cdsInformacoesAdicionais); }
  TClientDataSet* Volumes() const { return Cds(cdsVolumes); }
  TClientDataSet* Tomador() const { return Cds(cdsTomador); }
  TClientDataSet* Expedidor() const { return Cds(cdsExpedidor); }
  TClientDataSet* Recebedor() const { return Cds(cdsRecebedor); }
  TClientDataSet* Remetente() const { return Cds(cdsRemetente); }
  TClientDataSet* CalculoImposto() const { return Cds(cdsCalculoImposto); }
  TClientDataSet* ComponentesPrestacao() const { return Cds(cdsComponentesPrestacao); }
  TClientDataSet* Seguro() const { return Cds(cdsSeguro); }
  TClientDataSet* ModalRodoviario() const { return Cds(cdsModalRodoviario); }
  TClientDataSet* ModalAereo() const { return Cds(cdsModalAereo); }
  TClientDataSet* MultiModal() const { return Cds(cdsMultiModal); }
  TClientDataSet* ModalAquaviario() const { return Cds(cdsModalAquaviario); }
  TClientDataSet* RodoVeiculos() const { return Cds(cdsRodoVeiculos); }
  TClientDataSet* RodoValePedagio() const { return Cds(cdsRodoValePedagio); }
  TClientDataSet* RodoMotorista() const { return Cds(cdsRodoMotorista); }
  TClientDataSet* DocAnterior() const { return Cds(cdsDocAnterior); }
  TClientDataSet* AnuladoComple() const { return Cds(cdsAnuladoComple); }
  TClientDataSet* Eventos() const { return Cds(cdsEventos); }
  TClientDataSet* DataSet(TCds prCds) const { return Cds(prCds); }
  void SetDataSet(TCds prCds, TClientDataSet* prDataSet) { SetCds(prCds, prDataSet); }
};

// BP-e (electronic bus ticket). Pag is not created: it stays empty until the host assigns one.
class TDFeBPeEstrutura : public TDFeEstrutura {
public:
  enum TCds : int {
    cdsAgencia, cdsEmitente, cdsInfPassagem, cdsIde, cdsInfViagem, cdsInfValorBPe, cdsPag,
    cdsParametros, cdsInfBpe, cdsInfAdic, cdsImp, cdsQuantidade
  };
  explicit TDFeBPeEstrutura(TComponent* AOwner);

  TClientDataSet* Agencia() const { return Cds(cdsAgencia); }
  TClientDataSet* Emitente() const { return Cds(cdsEmitente); }
  TClientDataSet* InfPassagem() const { return Cds(cdsInfPassagem); }
  TClientDataSet* Ide() const { return Cds(cdsIde); }
  TClientDataSet* InfViagem() const { return Cds(cdsInfViagem); }
  TClientDataSet* InfValorBPe() const { return Cds(cdsInfValorBPe); }
  TClientDataSet* Pag() const { return Cds(cdsPag); }
  void SetPag(TClientDataSet* prDataSet) { SetCds(cdsPag, prDataSet); }
  TClientDataSet* Parametros() const { return Cds(cdsParametros); }
  TClientDataSet* InfBpe() const { return Cds(cdsInfBpe); }
  TClientDataSet* InfAdic() const { return Cds(cdsInfAdic); }
  TClientDataSet* Imp() const { return Cds(cdsImp); }
  TClientDataSet* DataSet(TCds prCds) const { return Cds(prCds); }
  void SetDataSet(TCds prCds, TClientDataSet* prDataSet) { SetCds(prCds, prDataSet); }
};

// NF3e (electronic energy bill): issuer, customer and readings, items, taxes, access key.
class TDFeNF3eEstrutura : public TDFeEstrutura {
public:
  enum TCds : int { cdsEmitente, cdsDestinatario, cdsIdentificacao, cdsItens, cdsTributos, cdsAcesso, cdsQuantidade };
  explicit TDFeNF3eEstrutura(TComponent* AOwner);

  TClientDataSet* Emitente() const { return Cds(cdsEmitente); }
  TClientDataSet* Destinatario() const { return Cds(cdsDestinatario); }
  TClientDataSet* Identificacao() const { return Cds(cdsIdentificacao); }
  TClientDataSet* Itens() const { return Cds(cdsItens); }
  TClientDataSet* Tributos() const { return Cds(cdsTributos); }
  TClientDataSet* Acesso() const { return Cds(cdsAcesso); }
  TClientDataSet* DataSet(TCds prCds) const { return Cds(prCds); }
  void SetDataSet(TCds prCds, TClientDataSet* prDataSet) { SetCds(prCds, prDataSet); }
};

}  // namespace escrita
