#pragma once
// The exit item writer of imports: the fiscal item lines of imported outgoing entries
// (OKA_EMP_TMOVSAIITENS). On top of the goods item writer it writes the values only exits carry
// (ICMS on freight, financial additions, export register, city), runs the plans and adjustments of
// an exit line in their order and posts it, sums the PIS/COFINS totals the plans write on CF-e SAT
// headers, writes the CPRB activity row of transport documents, the MG DAPI rows, the Simples
// Nacional debit row and applies the automatic cost-centre plan.

#include <memory>
#include <string>

#include "import/framework/uImportacaoItemLancamentoEntSai.h"

namespace escrita {

class TCnaeMGR;
class TImportacaoPlanilhaSNDebito;

class TImportacaoItemLancamentoSaida : public TImportacaoItemLancamentoEntSai {
  KVT_CLASS(TImportacaoItemLancamentoSaida, TImportacaoItemLancamentoEntSai)

public:
  explicit TImportacaoItemLancamentoSaida(TComponent* prOwner);
  ~TImportacaoItemLancamentoSaida() override;

  void InicializaVariaveis() override;
  // Writes the record onto its line and posts it; nothing for an entry that existed before the
  // import and is not verified again.
  void SetRegistro(bool prTrocaGlobal, bool prVlrContabAjustado, bool prImpTxtKVT, bool prAplicaPlano) override;
  // Once per company after its documents: the cost-centre consultation log of exits.
  void SetDadosFinaisImportacao(int prCodEmp, const std::string& prPastaLog = std::string());

  void PreencheParametroFiltroTroca(TParametroFiltroTroca& prParametro) override;
  void AplicaAcoesCFOP() override;
  void AplicaAcoesCAT() override;
  void AplicaAcoes() override;
  void SetAjusteValoresICMS_SN() override;
  void CriaDAOImpostoRetSP() override { CriaDadosDeclaracoes(true, HugeFile()); }
  void CriaDAOIsentasOutrasDapi() override { CriaDadosDeclaracoes(true, HugeFile()); }
  void CriaDAOQuadro48() override { CriaDadosDeclaracoes(true, HugeFile()); }

  void SetICMSFreteSaiLay(Currency v) { FICMSFreteSaiLay = v; }
  void SetAcrecFinSaiLay(Currency v) { FAcrecFinSaiLay = v; }
  void SetRegExpSaiLay(const std::string& v) { FRegExpSaiLay = v; }
  void SetCodCidLay(int v) { FCodCidLay = v; }
  // ICMS due to the destination state, handed to the action plans; it holds for the document it
  // was set for (another document starts without it).
  void SetVLRICMS_UF_DESTLay(Currency v);
  Currency GetVLRICMS_UF_DESTLay() const { return FVLRICMS_UF_DESTLay; }
  TImportacaoPlanilhaSNDebito* GetImportacaoPlanilhaSNDebito() const { return FImportacaoPlanilhaSNDebito.get(); }
  // Whether a CNAE is of the transport activities that pay CPRB (classes 49.30-2, 49.21-3, 49.22-1).
  bool GetVerificaCNAECTR(int prCodCNAE);

protected:
  void InicializaDocumento() override;

private:
  bool HugeFile();
  void LancaCPRB();
  void SetDadosLancamentoSNDebito();
  std::string SiglaUFTerceiro();

  Currency FICMSFreteSaiLay = Currency(-1), FAcrecFinSaiLay = Currency(-1);
  std::string FRegExpSaiLay = "#";
  int FCodCidLay = -1;
  TCnaeMGR* FDaoCNAE = nullptr;  // owned (component child), loaded at first use
  std::unique_ptr<TImportacaoPlanilhaSNDebito> FImportacaoPlanilhaSNDebito;
  bool FSomouC800 = false;
  Currency FVLRICMS_UF_DESTLay;
  bool FICMSUFDestDoRegistro = false;  // whether the current record set it
};

}  // namespace escrita
