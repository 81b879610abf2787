#pragma once
// The base of the writers kept in memory (blocks D, F, M, P and 1): they gather their registers
// in holders during the run and frame their block from them. It also answers what the driver asks
// before the company's block M, F and 1 stages: whether a stored block M assessment exists, whether
// the company opts for RET and whether it has RET operations in the period.

#include <string>
#include <vector>

#include "export/efd_contribuicoes/uBlocoPadrao.h"
#include "platform/rtl/DateTime.h"

namespace escrita::contribuicoes {

class TBlocoMemory : public TBlocoPadrao {
  KVT_CLASS(TBlocoMemory, TBlocoPadrao)

public:
  TBlocoMemory(TComponent* AOwner, TDaoAgregado* prDaoAgregado) : TBlocoPadrao(AOwner, prDaoAgregado) {
    FContaDosBlocosMemoria = true;
  }
  ~TBlocoMemory() override = default;

  // Frees the writer's collections; empty in the base.
  virtual void DestroyCollection() {}
  // Frees the collections and makes them again empty (between companies).
  virtual void LimpaColecao() {
    DestroyCollection();
    Cria();
  }
  // X001 with indicator 0 when the writer counted an X010, else 1; its lines; X990.
  void SetDadosBlocoPrincipal(TStringListWriter& prListaPrincipal) override;
  void SetTipoRegistro(const std::string& prRegistro) { FREG = prRegistro; }
  const std::string& GetTipoRegistro() const { return FREG; }

  // The company the driver starts: the filter and period the checks and the stored-assessment
  // readers use until a check is given others. Nothing of the company before is kept.
  void IniciaEmpresa(const std::vector<int>& prFilterEmp, TDateTime prDataIni, TDateTime prDataFim);
  const std::vector<int>& GetFilterEmp() const { return FFilterEmp; }
  TDateTime GetDataIniBloco() const { return FDataIni; }
  TDateTime GetDataFimBloco() const { return FDataFim; }

  // Whether the stored block M assessment has rows of the companies in the months of the period,
  // rectifying ones when prRetificadora is set. Without a rectifying one, the flag is cleared and
  // the regular assessment is looked for. An empty filter or a date 0 keeps the ones stored.
  bool ExisteApuracaoBlocoM(bool& prRetificadora, const std::vector<int>& prFilterEmp, TDateTime prDataFim,
                            TDateTime prDataIni);
  // The company's RET option in its federal parameters in force at the start month.
  bool IsOptanteRET(int prFilterEmp, TDateTime prDataIni);
  // Whether a real-estate operation of the companies, whose unit opts for RET from a month not after
  // the end, has a payment in the period. Empty arguments keep the ones stored.
  bool VerificaLancRET(const std::vector<int>& prFilterEmp = {}, TDateTime prDataIni = TDateTime(),
                       TDateTime prDataFim = TDateTime());

  // Whether the company (an SCP answers with its owner's option) keeps the control of credits in
  // its EFD Contribuições parameters in force at the start month of the period.
  bool ControleCredito(const std::string& prCodEmp);

protected:
  // Makes the writer's collections, empty (the writers call it when built); nothing in the base.
  virtual void Cria() {}

  std::string FREG;  // the block letter
  std::vector<int> FFilterEmp;
  TDateTime FDataIni;
  TDateTime FDataFim;
};

}  // namespace escrita::contribuicoes
