// What the reading-file importers share: see the header.

#include "import/other/uLeiturasArquivoRedZ.h"

#include <algorithm>

#include "import/writers/uImportacaoRedZVARCFOP.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/dao/Conexao.h"
#include "redz/uOKA_BASE_TCADMAQMRCDBMGR.h"
#include "redz/uOKA_EMP_TREDZDBMGR.h"
#include "redz/uOKA_EMP_TREDZSNDBMGR.h"
#include "redz/uOKA_EMP_TREDZVARCFOPDBMGR.h"

namespace escrita {

void CriaDAOsLeiturasRedZ(TComponent* prDono, int prCodEmp, TOKA_BASE_TCADMAQMRCMGR*& prMaquinas,
                          TOKA_EMP_TREDZMGR*& prLeituras) {
  prMaquinas = TOKA_BASE_TCADMAQMRCMGR::CreateMGR(prDono, false, true, true);
  prMaquinas->SetDAOMaqMRCExistentes(Variant(prCodEmp));
  prLeituras = TOKA_EMP_TREDZMGR::CreateMGR(prDono, false, true, true);
}

void JuntaSessaoLeiturasRedZ(std::vector<TDAOFactory*>& prLista, TOKA_BASE_TCADMAQMRCMGR* prMaquinas,
                             TOKA_EMP_TREDZMGR* prLeituras) {
  std::vector<TDAOFactory*> w = {prMaquinas, prLeituras};
  for (size_t i = 0; i < w.size(); ++i)
    if (w[i])
      for (TDAOFactory* f : w[i]->GetAggregates())
        if (std::find(w.begin(), w.end(), f) == w.end()) w.push_back(f);
  for (TDAOFactory* d : w)
    if (d && d->GetHugeFileForTpIntegracao() && std::find(prLista.begin(), prLista.end(), d) == prLista.end())
      prLista.push_back(d);
}

void PreparaGravadoresLinhasRedZ(TOKA_EMP_TREDZMGR* prLeituras, TImportacaoRedZVARCFOP& prVarCFOP,
                                 TImportacaoRedZSimples& prSimples,
                                 std::unique_ptr<TOKA_BASE_TPLANOACOESTROCAMGR>& prPlano) {
  prVarCFOP.SetDaoRedZ(prLeituras);
  prSimples.SetDAORedZSimplesNacional(
      dynamic_cast<TOKA_EMP_TREDZSNMGR*>(prLeituras->GetOKA_EMP_TREDZVARCFOP()->GetDaoAgregado("TOKA_EMP_TREDZSNMGR")));
  prPlano.reset(TOKA_BASE_TPLANOACOESTROCAMGR::CreateMgr(nullptr, false, false));
  prPlano->SetConexao(&TConexaoBanco::Atual());
}

TMaquinasLeiturasRedZ::TMaquina TMaquinasLeiturasRedZ::Da(int prNumero, const std::string& prSerie) const {
  const auto it = FMaquinas.find({prNumero, prSerie});
  if (it == FMaquinas.end()) return {};
  const auto [wSeq, wRegistrada] = it->second;
  return {wRegistrada > 0 ? wRegistrada : wSeq, wRegistrada > 0 ? 0 : 1, wSeq};
}

TMaquinasLeiturasRedZ::TMaquina TMaquinasLeiturasRedZ::Maquina(TOKA_BASE_TCADMAQMRCMGR* m, int prCodEmp, int prNumero,
                                                               const std::string& prSerie, const TColunas& prColunas) {
  if (const TMaquina w = Da(prNumero, prSerie); w.Sequencia > 0) return w;
  ++FSequencia;
  TOKA_BASE_TCADMAQMRCMGR* e = m->GetDAOMaqMRCExistentes();
  const bool wExiste = e && e->SearchKey("BDNRMAQ;BDSERIEMAQ", {Variant(prNumero), Variant(prSerie)});
  const int wRegistrada = wExiste ? e->FieldByName("BDORDEMMAQ").AsInteger() : 0;
  m->Append();
  m->SetSESSAO(m->GetSessaoImp());
  m->FieldByName("BDCODEMP").SetAsInteger(prCodEmp);
  m->FieldByName("BDORDEMMAQ").SetAsInteger(FSequencia);
  m->FieldByName("BDNRMAQ").SetAsInteger(prNumero);
  m->FieldByName("BDSERIEMAQ").SetAsString(prSerie);
  if (prColunas) prColunas(*m, wExiste ? e : nullptr);
  if (wExiste)
    if (TField* f = m->FindField("BDEDITCHAVE")) f->SetAsInteger(wRegistrada);
  m->Post();
  FMaquinas[{prNumero, prSerie}] = {FSequencia, wRegistrada};
  return Da(prNumero, prSerie);
}

}  // namespace escrita
