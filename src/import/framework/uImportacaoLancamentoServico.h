#pragma once
// Writer of imported service-entry headers (NFS-e files of every layout, NF-e with services, SPED
// service records): the city of the service, entry type, execution date, document type, note value
// and situation; a duplicate check that tolerates a missing series or species and reports repeated
// notes; the federal and municipal withholdings (optionally summed over the headers of one entry);
// the INSS deduction row of construction and special-retirement data; the model and NF-e key of
// model-55 service documents; the reference of the date that governs the entry type; and the
// installments read from the file.

#include <map>
#include <memory>
#include <string>

#include "import/framework/uImportacaoLancamentoPadrao.h"
#include "platform/rtl/ConjuntoChaves.h"

namespace escrita {

struct TObjConfIntRetencao;
class TOKA_BASE_TTAB6_TIPOSERMGR;

class TImportacaoLancamentoServico : public TImportacaoLancamentoPadrao {
  KVT_CLASS(TImportacaoLancamentoServico, TImportacaoLancamentoPadrao)

public:
  explicit TImportacaoLancamentoServico(TComponent* prOwner);
  ~TImportacaoLancamentoServico() override;

  void ControlaSituacaoNF() override;
  bool ExisteRegistro() override;
  void InicializaVariaveis() override;
  void SetRegistro(bool prSegundaPassada, bool prEditar) override;
  // Appends the file's installment of the entry when installments are kept.
  void SetRegistroParcelamento(int prCodEmp, int prChave, const std::string& prDuplicata);
  // Whether the header is stored with this document number: only a positive whole number is; a note
  // numbered 0, or with no number, is stored without one ("número do documento não informado.").
  static bool NumeroGuardado(const std::string& prNumero);

  void SetCODCIDLay(int v) { FCODCIDLay = v; }
  int GetCODCIDLay() const { return FCODCIDLay; }
  void SetDESCCIDLay(const std::string& v) { FDESCCIDLay = v; }
  void SetTIPLANLay(int v) { FTIPLANLay = v; }
  int GetTIPLANLay() const { return FTIPLANLay; }
  void SetDT_EXE_SERVLay(TDateTime v) { FDT_EXE_SERVLay = v; }
  void SetCODTPNFLay(int v) { FCODTPNFLay = v; }
  void SetVALORNOTALay(Currency v) { FVALORNOTALay = v; }
  void SetCODSITNFLay(int v) { FCODSITNFLay = v; }
  void SetVLRRETISSLay(Currency v);
  Currency GetVLRRETISSLay() const { return FVLRRETISSLay; }
  void SetVLRINSSLay(Currency v);
  void SetVLRMATERIAISLay(Currency v) { FVLRMATERIAISLay = v; }
  void SetVLRSUBEMPREITEIRAS(Currency v) { FVLRSUBEMPREITEIRAS = v; }
  void SetVlrBaseINSS(Currency v) { FVlrBaseINSS = v; }
  void SetModeloLay(const std::string& v);
  void SetModeloLancamento(int v) { FModeloLancamento = v; }
  void SetChaveNFe55Lay(const std::string& v) { FChaveNFe55Lay = v; }
  void SetTIPSERLay(int v) { FTIPSERLay = v; }
  void SetTipoServDed(const std::string& v) { FTipoServDed = v; }
  void SetIndicadorObra(int v) { FIndicadorObra = v; }
  void SetCNO(const std::string& v) { FCNO = v; }
  void SetIndicativoCPRB(int v) { FIndicativoCPRB = v; }
  void SetCodRecINSS(int v) { FCodRecINSS = v; }
  void SetValorInsalub15(Currency v) { FValorInsalub15 = v; }
  void SetValorInsalub20(Currency v) { FValorInsalub20 = v; }
  void SetValorInsalub25(Currency v) { FValorInsalub25 = v; }
  void SetValorAliqAdicional(Currency v) { FValorAliqAdicional = v; }
  void SetNatRendCSRF(int v) { FNatRendCSRF = v; }
  void SetCodLayout(int v) { FCodLayout = v; }
  void SetImportandoMod99(bool v) { FImportandoMod99 = v; }
  void SetSomaRetencoes(bool v) { FSomaRetencoes = v; }
  void SetVariasAtividades(bool v) { FVariasAtividades = v; }
  void SetCodAtivMun(const std::string& v) { FCodAtivMun = v; }
  void SetNumeroParcela(int v) { FNumeroParcela = v; }
  void SetValorParcela(Currency v) { FValorParcela = v; }
  void SetDataVencimento(TDateTime v) { FDataVencimento = v; }
  // The importer's natures of income: kept, not written (they come from the parameters or from
  // SetNatRendCSRF).
  void SetNatrendPIS(int v) { FNatrendPIS = v; }
  void SetNatrendCOFINS(int v) { FNatrendCOFINS = v; }
  void SetNatrendCSLL(int v) { FNatrendCSLL = v; }
  void SetNatrendIRRF(int v) { FNatrendIRRF = v; }
  // A run whose staged entries go to the import session in packets of prPacote notes (the NFS-e
  // import; 0: none): before a note is written the full packet is flushed, and a note of the run
  // flushed already comes back into memory before the note is sought, so that a later record of it
  // changes it as it changes one still held.
  void SetPacoteSessao(int prPacote) { FPacoteSessao = prPacote; }

protected:
  // A run that flushes its staged entries in packets itself (SetPacoteSessao) writes them as it
  // writes entries held in memory: only where they wait for the review differs.
  bool ModoLote() const override { return FPacoteSessao == 0 && TImportacaoLancamentoPadrao::ModoLote(); }

private:
  // The pieces of the run's keys of the note being written, made once for the keys a header
  // writes or looks up (the note's fields stay as they are while its keys are made).
  struct TPartesChave {
    std::string Inicio;  // company, issue date, first and last numbers
    std::string CNPJ;    // the counterpart's document, city and situation
    std::string Serie, Especie, Direcao;
    std::string ChaveCNPJ(bool prSerie, bool prEspecie) const;
  };
  TPartesChave PartesChave() const;
  std::string KeyNome(const TPartesChave& prPartes) const;
  // The keys of the header being written: its pieces, its key by name and its key by document
  // without series and species. Made once a header, when first asked after its participant is set
  // (the look-ups before the post and the post's own keys read the same fields); SetRegistro and
  // ExisteRegistro start them over.
  struct TChavesNota {
    TPartesChave Partes;
    TChave128 Nome, Documento;
  };
  const TChavesNota& ChavesNota();
  // Whether the run wrote a note of this document key, with or without its series and species.
  bool DocumentoGravado(const TChavesNota& prChaves, bool prSerie, bool prEspecie);
  void GuardaDocumento(const TChavesNota& prChaves);
  uint32_t CodigoParte(const std::string& prParte);
  // Positions the entry rows on a header of this note, with or without series and species.
  bool Procura(bool prSerie, bool prEspecie);
  void LancaRetencao();
  void LancaISSLayout6();
  void LancaDeducao();
  // The note the kept ISS and INSS belong to: a note that does not give them again takes none.
  std::string ChaveNota() const;

  int FCODCIDLay = -1;
  int FTIPLANLay = -1;
  TDateTime FDT_EXE_SERVLay = TDateTime(-1.0);
  int FCODTPNFLay = -1;
  Currency FVALORNOTALay = Currency(-1);
  int FCODSITNFLay = -1;
  Currency FVLRRETISSLay = Currency(-1);
  Currency FVLRINSSLay = Currency(-1);
  Currency FVLRMATERIAISLay = Currency(-1);
  Currency FVLRSUBEMPREITEIRAS = Currency(-1);
  // The keys of every note the run wrote (by name, by document, by activity), kept flat: they grow
  // with the run, which holds only a packet of its entries in memory.
  TConjuntoChaves FListNome, FListCodAtivMun;
  // By document: one entry a note under its key without series and species, holding the codes of
  // the series and species it was written with (FCodigosPartes numbers each text once). A note of
  // the same key with another series or species keeps its three fuller keys apart, in FListCNPJOutras.
  struct TSerieEspecie {
    uint32_t Serie = 0, Especie = 0;
  };
  TMapaChaves<TSerieEspecie> FListCNPJ;
  TConjuntoChaves FListCNPJOutras;
  TMapaChaves<uint32_t> FCodigosPartes;
  TChavesNota FChavesNota;
  bool FChavesFeitas = false;
  int FPacoteSessao = 0;
  // The run's flushed entries of the note's number, back into memory (SetPacoteSessao).
  void RecuperaNotaDaSessao();
  std::string FDESCCIDLay;
  std::string FModeloLay = "#";
  int FModeloLancamento = 0;
  std::string FChaveNFe55Lay;
  TOKA_BASE_TTAB6_TIPOSERMGR* FDeducoes = nullptr;
  int FTIPSERLay = -1;
  std::unique_ptr<TObjConfIntRetencao> FConfRetencao;
  int FRefConfRet = -1;
  // Names of the cities the run's notes named, read once (a city does not change its name mid-run).
  std::map<int, std::string> FNomesCidades;
  int FCodLayout = 0;
  bool wSetouItem = false;
  std::string FChaveNFseAnt;
  int FNumeroParcela = 0;
  Currency FValorParcela;
  TDateTime FDataVencimento;
  Currency FVlrBaseINSS = Currency(-1);
  bool FImportandoMod99 = false;
  int FNatRendCSRF = -1;
  int FIndicadorObra = -1;
  std::string FCNO;
  std::string FTipoServDed;
  int FIndicativoCPRB = -1;
  Currency FValorInsalub20 = Currency(-1), FValorAliqAdicional = Currency(-1), FValorInsalub25 = Currency(-1),
           FValorInsalub15 = Currency(-1);
  int FCodRecINSS = -1;
  bool FSomaRetencoes = false;
  bool FVariasAtividades = false;
  std::string FCodAtivMun;
  int FNatrendPIS = -1, FNatrendCOFINS = -1, FNatrendCSLL = -1, FNatrendIRRF = -1;
  // The withheld ISS and INSS given since the last InicializaVariaveis, and the note they belong to.
  bool FRetDadasNoCiclo = false;
  std::string FNotaRetencoes;
};

}  // namespace escrita
