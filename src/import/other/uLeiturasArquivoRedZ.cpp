// What the reading-file importers share: see the header.

#include "import/other/uLeiturasArquivoRedZ.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "import/writers/uImportacaoRedZVARCFOP.h"
#include "plans/engine/uOKA_BASE_TPLANOACOESTROCADBMGR.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/Interrupcao.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/kvt/dao/Conexao.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/Encoding.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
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

// ---- lines of the comma-separated layouts ----------------------------------------------------------

namespace uLeiturasArquivoRedZ_ {

std::vector<std::string> CamposLinhaRedZ(const std::string& prLinha) {
  std::vector<std::string> w;
  size_t i = 0;
  for (;;) {
    const size_t j = prLinha.find(',', i);
    w.push_back(Trim(prLinha.substr(i, j == std::string::npos ? std::string::npos : j - i)));
    if (j == std::string::npos) break;
    i = j + 1;
  }
  return w;
}

}  // namespace uLeiturasArquivoRedZ_

int InteiroLinhaRedZ(const std::string& t) {
  const bool wSinal = !t.empty() && t[0] == '-';
  const std::string d = wSinal ? t.substr(1) : t;
  if (d.empty() || d.size() > 9 || d.find_first_not_of("0123456789") != std::string::npos) throw TForaLayoutLinhaRedZ{};
  return wSinal ? -std::stoi(d) : std::stoi(d);
}

Currency DecimalLinhaRedZ(const std::string& t, bool prSinal) {
  if (t.empty()) return Currency();
  const bool wSinal = prSinal && t[0] == '-';
  const std::string s = wSinal ? t.substr(1) : t;
  const size_t p = s.find('.');
  const std::string wInt = s.substr(0, p), wDec = p == std::string::npos ? std::string() : s.substr(p + 1);
  if (wInt.empty() || wInt.size() > 13 || wInt.find_first_not_of("0123456789") != std::string::npos ||
      wDec.size() > 4 || wDec.find_first_not_of("0123456789") != std::string::npos)
    throw TForaLayoutLinhaRedZ{};
  const long long v = std::stoll(wInt) * 10000 + (wDec.empty() ? 0 : std::stoll((wDec + "0000").substr(0, 4)));
  return Currency::FromRaw(wSinal ? -v : v);
}

bool LeArquivoLinhasRedZ(
    const std::string& prArquivo, TInconsistencias_KVT* prInconsistencias, TDateTime prIni, TDateTime prFim,
    size_t prMinCampos, size_t prMaxCampos,
    const std::function<void(const std::vector<std::string>&, TDateTime, const std::string&, int, bool)>& prLinha) {
  const std::string wNome = std::filesystem::path(prArquivo).filename().string();
  std::ifstream f(prArquivo, std::ios::binary);
  if (!f) {
    if (prInconsistencias) prInconsistencias->Add_Erro("Arquivo: '" + wNome + "', erro: arquivo não encontrado.");
    return false;
  }
  int wLinha = 0;
  for (std::string l; std::getline(f, l);) {
    ++wLinha;
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (!IsAscii(l) && IsValidUtf8(l)) l = Utf8ToWin1252(l);
    if (Trim(l).empty()) continue;
    try {
      const std::vector<std::string> c = uLeiturasArquivoRedZ_::CamposLinhaRedZ(l);
      if (c.size() < prMinCampos || c.size() > prMaxCampos) throw TForaLayoutLinhaRedZ{};
      const std::string& d = c[2];
      TDateTime wData;
      if (d.size() != 8 || d.find_first_not_of("0123456789") != std::string::npos ||
          !TryEncodeDate(std::stoi(d.substr(0, 4)), std::stoi(d.substr(4, 2)), std::stoi(d.substr(6, 2)), wData))
        throw TForaLayoutLinhaRedZ{};
      const bool wNoPeriodo = !((prIni.Value > 0 && wData < prIni) || (prFim.Value > 0 && prFim < wData));
      // A line of another day is read all the same: one out of the layout refuses the file.
      prLinha(c, wData, wNome, wLinha, wNoPeriodo);
      if (!wNoPeriodo) {
        if (prInconsistencias)
          prInconsistencias->Add_Atencao("Registro da ECF maquina " + c[0] + ", série " + c[1] + ", data " +
                                         FormatDateTime("dd/mm/yyyy", wData) + " fora do filtro informado!");
      }
    } catch (const TForaLayoutLinhaRedZ&) {
      if (prInconsistencias)
        prInconsistencias->Add_Erro("Arquivo fora do layout padrão! Arquivo: '" + wNome + "', linha " +
                                    std::to_string(wLinha) + ".");
      return false;
    }
  }
  return true;
}

int TLeiturasGravadasRedZ::OrdemMaquina(TOKA_BASE_TCADMAQMRCMGR* prRegistro, int prNumero, const std::string& prSerie,
                                        TDateTime prData, TInconsistencias_KVT* prInconsistencias) {
  const auto wChave = std::make_pair(prNumero, prSerie);
  if (auto it = FOrdensMaq.find(wChave); it != FOrdensMaq.end()) return it->second;
  TOKA_BASE_TCADMAQMRCMGR* e = prRegistro ? prRegistro->GetDAOMaqMRCExistentes() : nullptr;
  if (e && e->SearchKey("BDNRMAQ;BDSERIEMAQ", {Variant(prNumero), Variant(prSerie)})) {
    const int wOrdem = e->FieldByName("BDORDEMMAQ").AsInteger();
    FOrdensMaq[wChave] = wOrdem;
    return wOrdem;
  }
  if (prInconsistencias)
    prInconsistencias->Add_Atencao("Maquina de ECF nº" + std::to_string(prNumero) + ", série " + prSerie +
                                   " não cadastrada, para o registro data " + FormatDateTime("dd/mm/yyyy", prData) +
                                   "!");
  return 0;
}

int TLeiturasGravadasRedZ::Chave(int prCodEmp, int prOrdemMaq, TDateTime prData, TInconsistencias_KVT* prInconsistencias) {
  if (prOrdemMaq <= 0) return 0;
  const auto wChave = std::make_pair(prOrdemMaq, prData.Value);
  if (auto it = FChaves.find(wChave); it != FChaves.end()) return it->second;
  TTextoSQL q("SELECT FIRST 1 R.BDCHAVE FROM OKA_EMP_TREDZ R WHERE R.BDCODEMP = ");
  q << prCodEmp << " AND R.BDORDEMMAQ = " << prOrdemMaq << " AND R.BDDATAREDZ = ";
  q.Literal(FormatDateTime("yyyy-mm-dd", prData));
  const Variant v = TConexaoBanco::Atual().ValorSQL(q.Texto());
  if (!v.IsNull() && v.AsInt64Def() > 0) return FChaves[wChave] = static_cast<int>(v.AsInt64Def());
  if (prInconsistencias)
    prInconsistencias->Add_Atencao("Não existe lançamento de Redução Z informado para a maquina ordem " +
                                   std::to_string(prOrdemMaq) + " na data " + FormatDateTime("dd/mm/yyyy", prData) +
                                   "!");
  return 0;
}

void TImportacaoLinhasRedZMGR::Execute() {
  FCancelado = FRecusado = false;
  FLidas = FGravadas = 0;
  FImportacaoVazia = true;
  TImportacao_EmpresaDataIniFim_Torvane_MGR::Execute();
  if (PeriodoInvertido() || PeriodoArquivado()) {
    FRecusado = true;
    return;
  }
  struct TLimpa {
    TImportacaoLinhasRedZMGR* FDono;
    ~TLimpa() { FDono->LimpaLinhas(); }
  } wLimpa{this};
  try {
    CriaDAONodos();
    LimpaLinhas();
    if (FStatus) FStatus->setPrimaryStatusLabel(RotuloExtracao());
    for (const std::string& a : FArquivo.FFileList)
      if (!LeArquivo(a)) {
        FRecusado = true;
        return;
      }
    const size_t wQtde = QtdeLinhas();
    FLidas = static_cast<int>(wQtde);
    for (size_t i = 0; i < wQtde; ++i) {
      if ((FStatus && FStatus->getCancel()) || Cancelado()) {
        FCancelado = true;
        break;
      }
      if (FStatus) FStatus->setPrimaryStatusProgress(static_cast<int>(i * 100 / wQtde));
      GravaLinha(i);
    }
    if (!FCancelado) AposLinhas();
  } catch (const EInterrompido&) {
    throw;
  } catch (const std::exception& e) {
    DescartaSessao();
    FRecusado = true;
    if (FInconsistencias)
      FInconsistencias->Add_Erro(std::string("Erro ao importar o registro ") + RegistroLinhas() + ": " + e.what());
    return;
  }
  if (FCancelado) {
    DescartaSessao();
    return;
  }
  AntesRevisao();
  ChamaProcessoTreeView();
}

std::vector<TComponent*> TImportacaoLinhasRedZMGR::ComponentesAtuais() {
  std::vector<TComponent*> w;
  for (int i = 0; i < ComponentCount(); ++i) w.push_back(Components(i));
  return w;
}

void TImportacaoLinhasRedZMGR::GuardaObjetosRun(const std::vector<TComponent*>& prAntes) {
  for (int i = 0; i < ComponentCount(); ++i)
    if (std::find(prAntes.begin(), prAntes.end(), Components(i)) == prAntes.end()) FObjetosRun.push_back(Components(i));
}

void TImportacaoLinhasRedZMGR::LiberaObjetosRun() {
  FListaDAO.clear();
  FListaSessao.clear();
  while (!FObjetosRun.empty()) {
    TComponent* c = FObjetosRun.back();
    FObjetosRun.pop_back();
    bool wVivo = false;
    for (int i = 0; i < ComponentCount() && !wVivo; ++i) wVivo = Components(i) == c;
    if (wVivo) delete c;
  }
  FReducaoZDAO = nullptr;
  FMaquinaMRCDAO = nullptr;
}

void TImportacaoLinhasRedZMGR::SetDadosLancamentoRedZ(int prOrdemMaq, int prChave, TDateTime prData) {
  const auto wChave = std::make_pair(prOrdemMaq, prData.Value);
  if (FRedZSessao.count(wChave)) return;
  FRedZSessao[wChave] = true;
  TOKA_EMP_TREDZMGR* z = FReducaoZDAO;
  z->Append();
  z->SetSESSAO(z->GetSessaoImp());
  z->FN("BDCODEMP").SetAsInteger(FCodEmp);
  z->FN("BDCHAVE").SetAsInteger(prChave);
  z->FN("BDORDEMMAQ").SetAsInteger(prOrdemMaq);
  z->FN("BDALTORDEMMAQ").SetAsInteger(0);
  z->FN("BDDATAREDZ").SetAsDateTime(prData);
  z->Post();
}

}  // namespace escrita
