// The EFD Contribuições export.

#include "export/efd_contribuicoes/uExportacaoSpedContribuicoesDBMGR.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <set>
#include <tuple>

#include "entries/sped/uOKA_INT_TSPEDDBMGR.h"
#include "export/efd_contribuicoes/uBloco.h"
#include "export/uAvisosExportacao.h"
#include "export/efd_contribuicoes/uBloco0.h"
#include "export/efd_contribuicoes/uBloco1.h"
#include "export/efd_contribuicoes/uBloco9.h"
#include "export/efd_contribuicoes/uBlocoA.h"
#include "export/efd_contribuicoes/uBlocoC.h"
#include "export/efd_contribuicoes/uRegistrosBlocoC.h"
#include "export/efd_contribuicoes/uBlocoD.h"
#include "export/efd_contribuicoes/uRegistrosBlocoC.h"
#include "export/efd_contribuicoes/uRegistrosBlocoD.h"
#include "export/efd_contribuicoes/uRegistrosEfdContribuicoes.h"
#include "export/efd_contribuicoes/uBlocoF.h"
#include "export/efd_contribuicoes/uBlocoI.h"
#include "export/efd_contribuicoes/uBlocoM.h"
#include "export/efd_contribuicoes/uBlocoP.h"
#include "export/efd_contribuicoes/uDaoAgregado.h"
#include "export/efd_contribuicoes/uDaoLanBlocoC.h"
#include "export/efd_contribuicoes/uDaoLanBlocoPadrao.h"
#include "export/efd_contribuicoes/blocom/uOKA_EMP_TRET1800GERDBMGR.h"
#include "export/efd_contribuicoes/tables/uMovFinanceiraBlocoIDBMGR.h"
#include "entries/sped/uOKA_EMP_TF500SAI.h"
#include "export/efd_contribuicoes/uCadastrosContribuicoes.h"
#include "export/sped_fiscal/uExportacaoSpedDBMGR.h"
#include "export/sped_fiscal/uLinhasEmDisco.h"
#include "platform/enlace/SalvarArquivo.h"
#include "platform/enlace/servidor/ExternalFile.h"
#include "platform/enlace/StringListWriter.h"
#include "platform/kvt/Dialogos.h"
#include "platform/kvt/Inconsistencias_KVT.h"
#include "platform/kvt/StatusProcesso.h"
#include "platform/rtl/DateTime.h"
#include "platform/kvt/controles/Edit_Codigo_Search_KVT.h"
#include "platform/kvt/dao/EmpresasMGR.h"
#include "platform/kvt/dao/Escopos.h"
#include "platform/kvt/dao/FalhaBanco.h"
#include "platform/kvt/dao/SQLMGR.h"
#include "platform/kvt/dao/TextoSQL.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/CheckBox_Padrao_KVT.h"
#include "platform/vcl/Edit_Date_Padrao_KVT.h"
#include "platform/vcl/StdCtrls.h"

namespace escrita::contribuicoes {

namespace uExportacaoSpedContribuicoesDBMGR_ {

void Lista(TTextoSQL& w, const std::vector<int>& prCodigos) {
  if (prCodigos.empty()) w << "null";
  for (size_t i = 0; i < prCodigos.size(); ++i) {
    if (i > 0) w << ", ";
    w << prCodigos[i];
  }
}

bool ETrue(TDAOFactory& d, const char* prColuna) {
  TField* f = d.FindField(prColuna);
  return f && f->AsBoolean();
}

// Ascending line numbers as conditions on t.BDSEQ, runs of consecutive numbers as one range, each
// condition at most cPorConsulta ranges (a statement's length is bounded): prConsulta is called
// with each.
template <class TConsulta>
void PorFaixas(const std::vector<int>& prNumeros, TConsulta&& prConsulta) {
  constexpr int cPorConsulta = 200;
  TTextoSQL w("");
  int wFaixas = 0;
  for (size_t i = 0; i < prNumeros.size();) {
    size_t f = i;
    while (f + 1 < prNumeros.size() && prNumeros[f + 1] <= prNumeros[f] + 1) ++f;
    if (wFaixas > 0) w << " or ";
    if (f == i) w << "t.BDSEQ = " << prNumeros[i];
    else w << "t.BDSEQ between " << prNumeros[i] << " and " << prNumeros[f];
    i = f + 1;
    if (++wFaixas == cPorConsulta) {
      prConsulta(w);
      w = TTextoSQL("");
      wFaixas = 0;
    }
  }
  if (wFaixas > 0) prConsulta(w);
}

}  // namespace uExportacaoSpedContribuicoesDBMGR_

// ---- the framework's company filters ------------------------------------------------------------

std::vector<int> TValidaTipoCodigoFilter::GetSQLMatrizFilial(const std::vector<int>& prSelecionadas) {
  std::vector<int> w = prSelecionadas;
  if (prSelecionadas.empty()) return w;
  TSQLMGRDoPool q;
  TTextoSQL s("select BDCODEMP from TEMPRESAS where BDCODMATRIZ in (");
  uExportacaoSpedContribuicoesDBMGR_::Lista(s, prSelecionadas);
  s << ") order by BDCODEMP";
  q->CommandText(s.Texto());
  for (q->First(); !q->Eof(); q->Next()) {
    const int c = q->FN("BDCODEMP").AsInteger();
    if (std::find(w.begin(), w.end(), c) == w.end()) w.push_back(c);
  }
  return w;
}

std::vector<int> TValidaTipoCodigoFilter::GetCodigosMatrizFilial(int prCodEmp) {
  TComponent wDono(nullptr);
  std::vector<int> w = TEmpresasMGR::GetListaEmpresaMatrizFilial(&wDono, prCodEmp);
  if (w.empty()) w.push_back(prCodEmp);
  return w;
}

// ---- the driver ---------------------------------------------------------------------------------

TExportacaoSpedContribuicoesDBMGR::~TExportacaoSpedContribuicoesDBMGR() { delete FBloco; }

TExportacaoSpedContribuicoesDBMGR* TExportacaoSpedContribuicoesDBMGR::CreateMgr(TComponent* prOwner) {
  return TDAOFactory::CriaDAO<TExportacaoSpedContribuicoesDBMGR>(prOwner, "dmKVTConsulta", "TBSQL", "TSQL", 0, tpTable,
                                                                  "");
}

bool TExportacaoSpedContribuicoesDBMGR::Inicializa() {
  TIntegracao_Empresa_DataIniFim_DBMGR::Inicializa();
  FBloco = nullptr;
  FRetificadora = FSemDados = FGerarDezembro = FExportaServicos = nullptr;
  FckCompRecPer = FckExclusaoICMS = FckEXBCPISCOF = FckGerarMesAtualConfig = nullptr;
  FNumReciboAnterior = nullptr;
  FSitEsp = FInfComp = nullptr;
  return true;
}

TDateTime TExportacaoSpedContribuicoesDBMGR::DataIni() const {
  return GetDataIni() ? GetDataIni()->GetData() : TDateTime();
}
TDateTime TExportacaoSpedContribuicoesDBMGR::DataFim() const {
  return GetDataFim() ? GetDataFim()->GetData() : TDateTime();
}
bool TExportacaoSpedContribuicoesDBMGR::Marcado(const TCheckBox_Padrao_KVT* p) const { return p && p->GetChecked(); }

std::string TExportacaoSpedContribuicoesDBMGR::Diretorio() const {
  std::string wDir = FArquivo ? Trim(FArquivo->Text()) : std::string();
  if (!wDir.empty() && wDir.back() != '/' && wDir.back() != '\\') wDir += '/';
  return wDir;
}

std::string TExportacaoSpedContribuicoesDBMGR::GetNomeArquivo(const std::string& prExtensao) {
  const TDateTime wFim = DataFim();
  return Diretorio() + "SPED_CONTRIBUICOES_" + PadLeft(IntToStr(FEmpAtu), 6, '0') + "_" +
         PadLeft(IntToStr(MonthOf(wFim)), 2, '0') + IntToStr(YearOf(wFim)) + prExtensao;
}

void TExportacaoSpedContribuicoesDBMGR::Rotulo(const std::string& prTexto, int prPosicao) {
  if (!FStatus) return;
  FStatus->setSecondaryStatusLabel(prTexto);
  if (prPosicao >= 0) FStatus->setSecondaryStatusProgress(prPosicao);
}

void TExportacaoSpedContribuicoesDBMGR::Execute() {
  namespace n = uExportacaoSpedContribuicoesDBMGR_;
  FArquivosGravados.clear();
  FCancelado = false;
  if (!FInconsistencia) FInconsistencia = new TInconsistencias_KVT(this);
  if (!GetSequenciaRelatorioAtiva()) FInconsistencia->Clear();

  const std::vector<int> wSelecionadas = FCodEmp ? FCodEmp->GetListaSelecionados() : std::vector<int>{};
  const std::vector<int> wTotal = TValidaTipoCodigoFilter::GetSQLMatrizFilial(wSelecionadas);
  // The selection's rows: a company or an SCP (a company some ostensive company is linked to), with
  // the code its documents are kept under and whether its parameters file SCPs apart.
  std::unique_ptr<TSQLMGR> wSelecao(TSQLMGR::CreateMgr(nullptr));
  {
    // An SCP is filed apart by the parameters of the company that keeps its documents.
    TTextoSQL w("select e.BDCODEMP, e.BDNOMEMP, iif(exists(select 1 from TEMPRESAS_SCP s where s.BDCODEMPSCP ="
                " e.BDCODEMP), 'TRUE', 'FALSE') BDISSCP, e.BDCODEMP BDCODEMPSCP, coalesce((select first 1"
                " iif(p.BDEXPORTAPORSCP, 'TRUE', 'FALSE') from OKA_INT_TSPED_PIS_COFINS p where p.BDCODEMP ="
                " coalesce((select first 1 s.BDCODEMP from TEMPRESAS_SCP s where s.BDCODEMPSCP = e.BDCODEMP order by"
                " s.BDREFEMP desc), e.BDCODEMP) and p.BDREFERENCIA <= ");
    w << DateToRef(DataIni()) << " order by p.BDREFERENCIA desc), 'FALSE') BDEXPORTAPORSCP from TEMPRESAS e"
                                 " where e.BDCODEMP in (";
    n::Lista(w, wSelecionadas);
    w << ") order by e.BDCODEMP";
    wSelecao->CommandText(w.Texto());
  }

  std::unique_ptr<TfrStatusProcesso> wStatus(TfrStatusProcesso::createStatusProcess(nullptr, tspDoubleProgressCancel));
  FStatus = wStatus.get();
  FStatus->setProcessCaption("Exportação Sped (PIS/Cofins) aguarde...");
  FStatus->setSecondaryStatusLabel("Carregando dados básicos, aguarde...");

  FExternalFile = new TExternalFile(this);
  // What killed exports left: their procedures' lines and problems (a live run's stay).
  try {
    TExternalFile::RemoveExecucoesInterrompidas({"TEXPORTACAO_SPED", "TEXPORTACAO_SPED_INCO"});
  } catch (const EFalhaBanco&) {
    throw;  // a database file that cannot be written ends the run with its reason
  } catch (const Exception&) {
    // Left for the next export: no run reads the rows of another.
  }
  int wQtdArquivos = 0;
  std::vector<int> wNaoGravadas, wGravadas;
  bool wTerminou = true;
  std::string wCodigo, wNome;
  try {
    FBloco = new TBloco(this, wTotal, DataIni(), DataFim(), wSelecao.get());
    TDaoAgregado* wAgr = FBloco->DaoAgregado();
    wAgr->SetDAOEmpresas();
    wAgr->SetDAOIntEmpresa(wSelecionadas);
    wAgr->SetDAOCidade();
    wAgr->SetDAOContabilista();
    wAgr->GetDaoCFOP();
    wAgr->GetDaoProduto();

    FStatus->setPrimaryMaxProgress(wSelecao->RecordCount());
    FStatus->setPrimaryStatusProgress(0);
    int wPosicao = 0;
    for (wSelecao->First(); !wSelecao->Eof(); wSelecao->Next()) {
      wCodigo = wSelecao->FN("BDCODEMP").AsString();
      wNome = wSelecao->FN("BDNOMEMP").AsString();
      const int wAntes = wQtdArquivos;
      ExportaEmpresa(*wSelecao, wQtdArquivos);
      if (wQtdArquivos > wAntes) wGravadas.push_back(wSelecao->FN("BDCODEMP").AsInteger());
      FStatus->setPrimaryStatusProgress(++wPosicao);
      FStatus->ProcessMessages();
      if (FStatus->getCancel()) {
        FCancelado = true;
        break;
      }
    }
    // Every company with parameters that has no file (not saved, or not reached after a cancel) is
    // named at the end.
    for (wSelecao->First(); !wSelecao->Eof(); wSelecao->Next()) {
      const int c = wSelecao->FN("BDCODEMP").AsInteger();
      if (wAgr->FDAOIntEmp->SearchKey("BDCODEMP", {Variant(c)}) &&
          std::find(wGravadas.begin(), wGravadas.end(), c) == wGravadas.end())
        wNaoGravadas.push_back(c);
    }
  } catch (const std::exception& e) {
    wTerminou = false;
    try {
      SetDeleteTableExportacao();
    } catch (const std::exception&) {
      // The rows stay under an identifier no run holds: the next export removes them.
    }
    FStatus->Finalize();
    MessageDlgKVT("Ocorreu um erro ao exportar o arquivo da empresa " + wCodigo + " - " + wNome + "!\r" +
                      "Erro: " + TextoFalhaBancoUmaLinha(e.what()),
                  mtInformation, {mbOK}, 0);
  }
  delete FBloco;
  FBloco = nullptr;
  FExternalFile->Finaliza(true);
  delete FExternalFile;
  FExternalFile = nullptr;

  if (wTerminou) {
    FStatus->setSecondaryStatusLabel("Buscando inconsistências, aguarde ...");
    FInconsistencia->Execute();
    LimparDadosDLL();
    if (!wNaoGravadas.empty()) {
      std::string wLista;
      for (int c : wNaoGravadas) wLista += (wLista.empty() ? "" : ", ") + IntToStr(c);
      MessageDlgKVT("Arquivo(s) não gravado(s) da(s) empresa(s): " + wLista + ".", mtInformation, {mbOK}, 0);
    } else if (wQtdArquivos == 0) {
      MessageDlgKVT("Arquivo vazio!", mtInformation, {mbOK}, 0);
    } else {
      MessageDlgKVT("Arquivo(s) exportado(s) com sucesso!", mtInformation, {mbOK}, 0);
    }
    FStatus->Finalize();
  }
  FStatus = nullptr;
}

bool TExportacaoSpedContribuicoesDBMGR::ExportaEmpresa(TDAOFactory& prSelecao, int& prQtdArquivos) {
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  FBloco->Bloco0()->InicializaValoresReceitas();
  const int wCod = prSelecao.FN("BDCODEMP").AsInteger();
  const std::string wEmp = IntToStr(wCod);
  const bool wSCP = uExportacaoSpedContribuicoesDBMGR_::ETrue(prSelecao, "BDISSCP");
  // The company's warnings, one line per cause with the command that mends it.
  const exportacao::TAgrupaAvisosAoSair wAvisos(FInconsistencia, wCod, DateToRef(DataIni()));

  // A company without parameters is not exported (the warning named it when the run started).
  TOKA_INT_TSPED_PIS_COFINSMGR* wParam = wAgr->FDAOIntEmp;
  if (!wParam || !wParam->SearchKey("BDCODEMP", {Variant(wCod)})) return false;

  const bool wAchouEmpresa = wAgr->FDAOEmpresa && wAgr->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(wCod)});
  if (!wAchouEmpresa || wAgr->FDAOEmpresa->FN("BDCODPLAPADRAOREF").IsNull())
    FInconsistencia->Add_Informativo("Empresa: " + wEmp +
                                         ". Não existe plano referencial configurado para a referência atual ou "
                                         "anterior a exportação",
                                     "Configuração do plano referencial", true);

  FEmpAtu = wCod;
  // The file's lines that can be millions (block C's procedure lines and the lines before them) are
  // kept on disk, in file order, until the file is written.
  TLinhasEmDisco wLinhasDisco;
  struct TLargaDisco {
    TBlocoC* C;
    ~TLargaDisco() { C->SetArquivoEmDisco(nullptr); }
  } wLargaDisco{FBloco->BlocoC()};
  FBloco->BlocoC()->SetArquivoEmDisco(&wLinhasDisco);
  bool wRetificadora = Marcado(FRetificadora);
  FStatus->setPrimaryStatusLabel("Empresa: " + wEmp + " - Lançamentos de entrada e saída (Bloco C...), aguarde ...");
  FStatus->setSecondaryStatusLabel("");
  FStatus->SetVisibleSecondaryProgressBar(false);
  {
    TField* f = wParam->FindField("BDEXPCONTACONTAB");
    wAgr->FExportaContaContabil = f && UpperCase(Trim(f->AsString())) == "TRUE";
  }
  FStatus->SetVisibleSecondaryProgressBar(true);
  FInconsistencia->SetLimiteQuantidadeInconsistencias(5000);
  wAgr->Limpa0500();
  FStatus->setPrimaryStatusLabel(wEmp + " - " + prSelecao.FN("BDNOMEMP").AsString());
  FStatus->setSecondaryStatusProgress(0);

  // The company and its branches; an SCP's documents are kept under its own code.
  FFilterEmp = TValidaTipoCodigoFilter::GetCodigosMatrizFilial(wCod);
  // Every dataset of the file joins the establishment's own parameters: a branch without a row in
  // force has none of its documents in the file, which the list says with the command that saves
  // them.
  if (!wSCP) {
    for (int wFilial : FFilterEmp) {
      if (wFilial == wCod || wParam->SearchKey("BDCODEMP", {Variant(wFilial)})) continue;
      FInconsistencia->Add_Informativo(
          "Filial " + IntToStr(wFilial) + " da empresa " + wEmp + " sem parâmetros da EFD Contribuições em " +
              FormatDateTime("mm/yyyy", DataIni()) +
              ": seus documentos ficam fora do arquivo; use \"escrita empresa sped-contribuicoes --codigo " +
              IntToStr(wFilial) + " --desde " + FormatDateTime("yyyymm", DataIni()) +
              " --incidencia 1|2|3 --criterio 1|2|3\" e exporte de novo.",
          "Configuração do Sped Contribuições", true);
    }
    wParam->SearchKey("BDCODEMP", {Variant(wCod)});
  }
  wAgr->FWhereEmp = wSCP ? TFiltroEmpresas::Empresas({prSelecao.FN("BDCODEMPSCP").AsInteger()})
                         : TFiltroEmpresas::Empresas(FFilterEmp);
  CarregaFiltroWhereEmpTmp(prSelecao);
  // The memory blocks' checks and stored-assessment readers start from this company's filter and
  // period, nothing of the company before.
  for (TBlocoMemory* b : std::initializer_list<TBlocoMemory*>{FBloco->BlocoD(), FBloco->BlocoF(), FBloco->BlocoM(),
                                                              FBloco->BlocoP(), FBloco->Bloco1()})
    if (b) b->IniciaEmpresa(FFilterEmp, DataIni(), DataFim());
  FExternalFile->Inicializa();
  FInconsistencia->SetLimiteQuantidadeInconsistencias(5000);

  // Stage 1: the goods documents of block C, produced by the database.
  Rotulo("Lançamentos de entrada e saída (Bloco C...), aguarde ...");
  ExportaBlocoCExternalFile(prSelecao, true);

  // Stage 2: the block P adjustments.
  FStatus->setSecondaryMaxProgress(11);
  Rotulo("Carregando dados de serviços, aguarde...", 1);
  wAgr->SetDaoLanAJUSTEEFDC();
  // Stage 3: block P runs of companies that no longer file it.
  Rotulo("Carregando registro 0145, aguarde ...", 2);
  InsereInconsistenciaBlocoP({wCod});
  // Stage 4: register 0145 from the block P generation; block P goes in the file only with it, and
  // not at all from the periods of 2025 on.
  const bool wPeriodoBlocoP = YearOf(DataFim()) < 2025;
  if (wPeriodoBlocoP) Prepara0145(wCod);
  // Stage 5: a financial institution files block I in place of the document blocks.
  wAgr->FInstFinanceira = wAgr->GetIndAtvPreponderante() == "3";
  if (!wAgr->FInstFinanceira) {
    // Stage 9: the D300 summaries of block D, produced by the database.
    Rotulo("Carregando bloco C, aguarde ...", 4);
    ExportaBlocoDExternalFile(prSelecao);
    // Stage 10: the entries and exits, walked for block 0, block M and the checks.
    ExportaEntradasSaidas(prSelecao);
    // Stage 11: the Redução Z readings (C400 and D350).
    ExportaReducaoZ();
    // Stage 13: the service entries (block A).
    ExportaServicos();
    // Stage 7: block P's establishments and contributions, of a company whose file carries it.
    if (wPeriodoBlocoP && FBloco->Bloco0()->FExportaBlocoP) {
      FBloco->BlocoP()->SetDadosP100(*wAgr->FDaoGerFilialBlocoP);
      FBloco->BlocoP()->SetDadosP200(*wAgr->FDaoGerRegBlocoP, wAgr->FDaoLanAJUSTEEFDC);
    }
    // Stage 12: block C with the procedure's lines; the CF-e SAT revenue without contribution, which
    // the procedure writes, reaches M400/M800 here.
    Rotulo("Gerando registros C800, aguarde ...", 5);
    SetM400_M800_BlocoC();
    SetReg1010_1020_BlocoC();
    FBloco->BlocoC()->GetRegC010();
    ExportaBlocoCExternalFile(prSelecao, false);
    FBloco->BlocoD()->GetRegD010();
    if (wPeriodoBlocoP && FBloco->Bloco0()->FExportaBlocoP) FBloco->BlocoP()->GetRegP010();
  }

  // Stage 13: the other documents (F100). An acquisition from an individual is left out, unless it
  // is a subcontracted freight with its presumed credit.
  TBlocoF* wF = FBloco->BlocoF();
  Rotulo("Exportando F100, aguarde ...", 6);
  wAgr->SetDAOLancamentoDemaisDoc();
  {
    TDAOFactory& d = *wAgr->FDaoLanDemaisDoc;
    int wLidas = 0;
    for (d.First(); !d.Eof(); d.Next()) {
      if (++wLidas % 1000 == 1) FStatus->ProcessMessages();
      if (d.FN("BDCODMATRIZ").AsInteger() != wCod) continue;
      if (d.FN("BDIND_OPER").AsInteger() == 0 && SoNumeros(d.FN("BDCGCTER").AsString()).size() == 11) {
        auto CST = [&](const char* c) {
          int v = -1;
          return TryStrToInt(Trim(d.FN(c).AsString()), v) && v >= 60 && v <= 66;
        };
        const bool wFrete = CST("BDCSTPIS") && CST("BDCSTCOF") && Trim(d.FN("BDNAT_BC_CRED").AsString()) == "14" &&
                            d.FN("BDALIQ_PIS").AsCurrency().ToFixed(4, '.') == "1.2375" &&
                            d.FN("BDALIQ_COFINS").AsCurrency().ToFixed(2, '.') == "5.70";
        if (!wFrete) continue;
      }
      wF->SetDadosF100(d);
    }
  }

  // Stage 14: the real-estate operations (F200 to F211), with their processes in block 1.
  Rotulo("Exportando F200, aguarde ...", 7);
  wAgr->SetDaoLanF200();
  {
    TDAOFactory& d = *wAgr->FDaoF200;
    std::string wAnterior;
    for (d.First(); !d.Eof(); d.Next()) {
      if (d.FN("BDCODMATRIZ").AsInteger() != wCod) continue;
      wF->SetDadosF200(d, wAnterior, wAgr->FDaoF205, wAgr->FDaoF210);
      wAnterior = Trim(d.FN("BDCODEMP").AsString()) + "|" + Trim(d.FN("BDCHAVE").AsString());
      TField* f = d.FindField("BDORDEMINDORIG");
      const int wOrigem = f && !f->IsNull() ? f->AsInteger() : 0;
      if (wOrigem == 1) wF->SetReg1010(d);
      else if (wOrigem == 2) wF->SetReg1020(d);
    }
  }

  // Stage 15: RET. From the stored assessment the totals (1800) and their processes (1809 with
  // 1010/1020); a company under RET with operations in the period and no assessment is told.
  TBloco1* w1 = FBloco->Bloco1();
  if (w1->IsOptanteRET(wCod, DataIni())) {
    if (w1->ExisteApuracaoBlocoM(wRetificadora, FFilterEmp, DataFim(), DataIni())) {
      wAgr->SetDaoRET1800();
      wAgr->SetDaoRET1809();
      TDAOFactory& wTot = *wAgr->FDAORET1800;
      for (wTot.First(); !wTot.Eof(); wTot.Next()) w1->SetReg1800(wTot);
      TDAOFactory& wProc = *wAgr->FDaoRET1809;
      for (wProc.First(); !wProc.Eof(); wProc.Next()) {
        w1->SetReg1809(wProc);
        TField* f = wProc.FindField("BDORDEMINDORIG");
        const int wOrigem = f && !f->IsNull() ? f->AsInteger() : 0;
        if (wOrigem == 1) w1->SetReg1010RET(wProc);
        else if (wOrigem == 2) w1->SetReg1020RET(wProc);
      }
    } else if (w1->VerificaLancRET()) {
      FInconsistencia->Add_Informativo("Empresa " + wEmp +
                                           " possui lançamento de operações imobiliárias RET e não foi realizado a "
                                           "apuração do Bloco M.",
                                       "Registro 1800 - Incorporação Imobiliária RET ", true);
    }
  }

  // Stage 16: withholdings (F600 and F700 from the stored assessment, else from the entries), the
  // fixed assets (F120/F130). The stored F600 are the withholdings the assessment deducted: one
  // stored after it (every one, when it stored none) comes from the entries; the assessment deducted
  // none of it, so its control says withheld and not deducted, and the user is told to assess again.
  Rotulo("Exportando F600, aguarde ...", 8);
  if (wF->ExisteApuracaoBlocoM(wRetificadora, FFilterEmp, DataFim(), DataIni())) {
    wF->ExportaRegistrosBlocoM_FXXX(wRetificadora);
    bool wPosteriores = false;
    if (!wF->ExisteF600Armazenado(wRetificadora)) {
      const int wAntes = w1->Lista1300().Count() + w1->Lista1700().Count();
      w1->SetRetencoesNaoDeduzidas(true);
      wAgr->SetDadosRetencao(*wF);
      w1->SetRetencoesNaoDeduzidas(false);
      wPosteriores = w1->Lista1300().Count() + w1->Lista1700().Count() > wAntes;
    } else {
      TComponent wDonoLancadas(nullptr);
      TBlocoF wLancadas(&wDonoLancadas, wAgr);
      wLancadas.SetBloco0(FBloco->Bloco0());
      wAgr->SetDadosRetencao(wLancadas);
      // One the entries hold less of (changed, cancelled or deleted since) is still the
      // assessment's: the file deducts what the assessment deducted until the month is assessed again.
      if (wF->RetencoesReduzidas(wLancadas))
        FInconsistencia->Add_Informativo(
            "Empresa " + wEmp + ": há retenções na fonte que a apuração do bloco M de " +
                FormatDateTime("mm/yyyy", DataIni()) +
                " deduziu e que os lançamentos já não têm por inteiro (alteradas, canceladas ou excluídas depois "
                "dela); vão ao arquivo como apuradas. Refaça a apuração do bloco M e exporte de novo.",
            "Registros 1300/1700 - Retenções na fonte", true);
      wPosteriores = wF->AcrescentaRetencoesPosteriores(wLancadas, *w1);
    }
    if (wPosteriores)
      FInconsistencia->Add_Informativo(
          "Empresa " + wEmp + ": há retenções na fonte que a apuração do bloco M de " +
              FormatDateTime("mm/yyyy", DataIni()) +
              " não deduziu (lançadas depois dela); vão ao arquivo como saldo a deduzir. Refaça a apuração do "
              "bloco M e exporte de novo.",
          "Registros 1300/1700 - Retenções na fonte", true);
  } else {
    wAgr->SetDadosRetencao(*wF);
  }
  const int wIncTrib = wParam->FindField("BDINCTRIB") && !wParam->FN("BDINCTRIB").IsNull()
                           ? wParam->FN("BDINCTRIB").AsInteger()
                           : 0;
  const int wCodCrit = wParam->FindField("BDCODCRIT") && !wParam->FN("BDCODCRIT").IsNull()
                           ? wParam->FN("BDCODCRIT").AsInteger()
                           : 0;
  wAgr->SetDaoBensLancamentos(UpperCase(Trim(prSelecao.FN("BDEXPORTAPORSCP").AsString())) == "TRUE");
  TDAOFactory& wBens = *wAgr->FDaoBens;
  for (wBens.First(); !wBens.Eof(); wBens.Next()) {
    TDAOFactory& b = wBens;
    if (b.FN("BDCODMATRIZ").AsInteger() != wCod) continue;
    if (Trim(b.FN("NAT_BC_CRED").AsString()) != "10") wF->SetDadosF120(b);
    else if (wIncTrib != 1) wF->SetDadosF130(b);
  }

  // Stage 17: the revenue of the cumulative regime, cash basis (F500/F525) or accrual (F550 with
  // 1900); a cash-basis company's 1900 from the accrual rows.
  Rotulo("Exportando F500/550, aguarde ...", 9);
  wAgr->FGerouF500RegCX = wAgr->FGerouF550RegComp = false;
  wAgr->SetDAOLancamentoF550(wCodCrit, wIncTrib);
  {
    TDAOFactory& d = *wAgr->FDaoLanF550;
    for (d.First(); !d.Eof(); d.Next()) {
      if (d.FN("BDCODMATRIZ").AsInteger() != wCod) continue;
      if (wCodCrit == 1) {
        wF->SetDadosF500(d);
        wF->SetDadosF525(d, wAgr->FDaoTOTF550);
        wAgr->FGerouF500RegCX = true;
      } else if (wCodCrit == 2) {
        wF->SetDadosF550(d);
        wAgr->FGerouF550RegComp = true;
        w1->SetReg1900(d);
      }
    }
  }
  if (wCodCrit == 1) {
    wAgr->SetDAOLancamentoF550(2, wIncTrib);
    TDAOFactory& d = *wAgr->FDaoLanF550;
    for (d.First(); !d.Eof(); d.Next())
      if (d.FN("BDCODMATRIZ").AsInteger() == wCod) w1->SetReg1900(d);
  }
  wF->GetRegF010(wAgr->FInstFinanceira, Marcado(FckCompRecPer));

  // Stage 18: a financial institution's block I.
  if (wAgr->FInstFinanceira) {
    Rotulo("Exportando Bloco I, aguarde...", 10);
    FStatus->ProcessMessages();
    wAgr->FExportaServicos = Marcado(FExportaServicos);
    wAgr->SetDAOLancamentoMovFinI100_I200();
    TDAOFactory& i = *wAgr->FDaoI100;
    for (i.First(); !i.Eof() && i.FN("BDCODEMP").AsInteger() != wCod; i.Next()) {
    }
    if (!i.Eof()) FBloco->BlocoI()->GetRegI010(Marcado(FckCompRecPer));
  }

  // Stage 19: block M.
  Rotulo("Exportando Bloco M, aguarde ...", 10);
  FStatus->ProcessMessages();
  ExportaBlocoM(prSelecao, wRetificadora);

  // Stage 20: block 1, with the stored assessment's credit and withholding control.
  if (w1->ExisteApuracaoBlocoM(wRetificadora, FFilterEmp, DataFim(), DataIni()))
    w1->ExportaRegistrosBlocoM_1XXX(wRetificadora);
  w1->GetReg1000(Marcado(FckCompRecPer));

  // Stages 21 to 23: block 0, the other blocks in the layout's order, block 9.
  TStringListWriter& wArquivo = FBloco->ListaPrincipal();
  Rotulo("Exportando totalizadores, aguarde ...", 11);
  Rotulo("Exportando Bloco 0, aguarde ...");
  if (wAchouEmpresa) wAgr->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(wCod)});
  FBloco->Bloco0()->GetReg0000(Marcado(FRetificadora), FNumReciboAnterior ? Trim(FNumReciboAnterior->Text()) : "",
                               FSitEsp ? FSitEsp->ItemIndex() : -1, Marcado(FSemDados),
                               FInfComp ? FInfComp->ItemIndex() : -1, Marcado(FGerarDezembro), Marcado(FckCompRecPer),
                               Marcado(FckGerarMesAtualConfig));
  FBloco->Bloco0()->SetDadosBlocoPrincipal(wArquivo);
  struct TBlocoTotal {
    const char* Letra;
    TBlocoPadrao* Bloco;
  };
  for (const TBlocoTotal& b : {TBlocoTotal{"A", FBloco->BlocoA()}, TBlocoTotal{"C", FBloco->BlocoC()},
                               TBlocoTotal{"D", FBloco->BlocoD()}, TBlocoTotal{"F", FBloco->BlocoF()},
                               TBlocoTotal{"I", FBloco->BlocoI()}, TBlocoTotal{"M", FBloco->BlocoM()},
                               TBlocoTotal{"P", FBloco->BlocoP()}, TBlocoTotal{"1", FBloco->Bloco1()}}) {
    if (b.Bloco == FBloco->BlocoP() && !FBloco->Bloco0()->FExportaBlocoP) continue;
    Rotulo(std::string("Totalizando Bloco ") + b.Letra + ", aguarde ...");
    b.Bloco->SetDadosBlocoPrincipal(wArquivo);
  }
  Rotulo("Exportando Bloco 9, aguarde ...");
  FBloco->Bloco9()->GetReg9001();
  FBloco->Bloco9()->SetDadosBlocoPrincipal(wArquivo);

  // Stage 24: the file, written whole under a temporary name or not at all.
  Rotulo("Salvando arquivo, aguarde ...", 12);
  FStatus->ProcessMessages();
  // A revenue without contribution and without nature of revenue would be an M410/M810 the validator
  // rejects: the file is not written, and the list names each product with the command that mends it.
  const std::vector<std::string>& wSemNatureza = FBloco->BlocoM()->ReceitasSemNatureza();
  for (const std::string& l : wSemNatureza) FInconsistencia->Add_Erro(l);
  if (wSemNatureza.empty() && wArquivo.Count() + wLinhasDisco.Count() > 0) {
    FileName = GetNomeArquivo(".txt");
    // The save check first (the folder exists); then the lines, those on disk first, written whole
    // or not at all.
    if (SalvarArquivo(nullptr, FileName, true) && SalvarArquivoPorPartes(FileName, [&](std::ostream& prSaida) {
          wLinhasDisco.CopiaPara(prSaida);
          wArquivo.SaveToStream(prSaida);
        })) {
      ++prQtdArquivos;
      FArquivosGravados.push_back(FileName);
    }
  }
  wArquivo.Clear();

  // Stage 25: what belongs to the company goes (a financial institution's procedure lines too).
  Rotulo("Limpando variáveis, aguarde ...");
  FStatus->ProcessMessages();
  SetDeleteTableExportacao();
  FExternalFile->Finaliza(false);
  FBloco->Bloco9()->LimpaDados();
  FBloco->LimpaDados();
  wAgr->LimpaDaoBlocoP();
  wAgr->LimpaDaoDemaisDoc();
  return true;
}

void TExportacaoSpedContribuicoesDBMGR::CarregaFiltroWhereEmpTmp(TDAOFactory& prSelecao) {
  const int wCod = prSelecao.FN("BDCODEMP").AsInteger();
  TTextoSQL wInsere("insert into TMP_EMPRESAS_SELECT (BDCODEMP) select distinct e.bdCODEMP from TEMPRESAS e");
  if (uExportacaoSpedContribuicoesDBMGR_::ETrue(prSelecao, "BDISSCP")) {
    const int wRef = DateToRef(DataIni());
    // The SCP itself (the documents kept under its own code) and the companies linked to it by the
    // link in force at the start month (else the earliest), which keep its items in their notes.
    wInsere << " left outer join TEMPRESAS_SCP scp on (scp.bdCODEMP = e.bdCODEMP) where e.bdCODEMP = " << wCod
            << " or (scp.BDCODEMPSCP = " << wCod << " or scp.BDCODEMP = " << wCod
            << ") and scp.bdREFEMP = coalesce((select max(s2.bdREFEMP) from TEMPRESAS_SCP s2 where s2.bdCODEMP ="
               " scp.bdCODEMP and s2.BDCODSCP = scp.BDCODSCP and s2.bdREFEMP <= "
            << wRef
            << "), (select min(s3.bdREFEMP) from TEMPRESAS_SCP s3 where s3.bdCODEMP = scp.bdCODEMP and"
               " s3.BDCODSCP = scp.BDCODSCP))";
  } else {
    wInsere << " where e.BDCODMATRIZ = " << wCod << " or e.BDCODEMP = " << wCod;
  }
  TSQLMGRDoPool q;
  const std::string wErro =
      q->Executa_Script(std::vector<std::string>{"delete from TMP_EMPRESAS_SELECT", wInsere.Texto()});
  if (wErro.empty()) FBloco->DaoAgregado()->FWhereEmpTmp = true;
}

void TExportacaoSpedContribuicoesDBMGR::ExportaBlocoM(TDAOFactory& prSelecao, bool& prRetificadora) {
  TBlocoM* wM = FBloco->BlocoM();
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  if (wM->ExisteApuracaoBlocoM(prRetificadora, FFilterEmp, DataFim(), DataIni())) {
    wM->ExportaRegistrosBlocoM(prRetificadora);
    return;
  }
  // The DARF guides under the filter of block M: an SCP's guides, or the company's own without
  // its SCPs' when they are filed apart.
  const TFiltroEmpresas wAnterior = wAgr->FWhereEmp;
  if (uExportacaoSpedContribuicoesDBMGR_::ETrue(prSelecao, "BDISSCP"))
    wAgr->FWhereEmp = TFiltroEmpresas::SCP({prSelecao.FN("BDCODEMP").AsInteger()});
  else if (UpperCase(Trim(prSelecao.FN("BDEXPORTAPORSCP").AsString())) == "TRUE")
    wAgr->FWhereEmp = TFiltroEmpresas::SemSCP(FFilterEmp);
  else
    wAgr->FWhereEmp = TFiltroEmpresas::Empresas(FFilterEmp);
  try {
    wAgr->SetDaoM200();
    wM->SetDadosM205(*wAgr->FDaoM200);
    wM->SetDadosM605(*wAgr->FDaoM200);
    wM->GetRegM205();
    wM->GetRegM400();
    wM->GetRegM605();
    wM->GetRegM800();
  } catch (...) {
    wAgr->FWhereEmp = wAnterior;
    throw;
  }
  wAgr->FWhereEmp = wAnterior;
}

void TExportacaoSpedContribuicoesDBMGR::Prepara0145(int prCodEmp) {
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  TBloco0* w0 = FBloco->Bloco0();
  if (wAgr->FDAOEmpresa) wAgr->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(prCodEmp)});
  wAgr->SetDaoGerRegBlocoP();
  wAgr->SetDaoGerFilialBlocoP();
  // The company's row of register 0145 (type 71, field 1); the register dataset stays on it, for
  // 0145's branches and block P's P200 read the company's share there.
  TDAOFactory& r = *wAgr->FDaoGerRegBlocoP;
  if (r.SearchKey("BDCODEMP;BDCODTIPO;BDNUMCAMPO", {Variant(prCodEmp), Variant(71), Variant(1)}))
    w0->SetDados0145Reg(prCodEmp);
  // The establishments' figures only for a file that carries block P.
  if (!w0->FExportaBlocoP) return;
  w0->FVL_REC_TOT = Currency();
  TDAOFactory& f = *wAgr->FDaoGerFilialBlocoP;
  auto Tipo = [&](int prTipo) { return f.FN("BDCODTIPO").AsInteger() == prTipo; };
  for (bool wSoma : {true, false})
    for (f.First(); !f.Eof(); f.Next())
      if (Tipo(73)) w0->SetDados0145Filial(f.FN("BDCODEMP").AsInteger(), wSoma);
  for (f.First(); !f.Eof(); f.Next())
    if (Tipo(74) && f.FN("BDNUMCAMPO").AsInteger() == 1) w0->SetDados0145Atividades(f.FN("BDCODEMP").AsInteger());
}

void TExportacaoSpedContribuicoesDBMGR::InsereInconsistenciaBlocoP(const std::vector<int>& prWhereEmp) {
  const int wIni = DateToRef(DataIni()), wFim = DateToRef(DataFim());
  TTextoSQL w("select g.BDCODEMP from OKA_EMP_TBLOCOPGER g join TEMPRESAS e on (e.BDCODEMP = g.BDCODEMP)"
              " where g.bdreferencia between ");
  w << wIni << " and " << wFim;
  if (!prWhereEmp.empty()) {
    w << " and g.BDCODEMP in (";
    uExportacaoSpedContribuicoesDBMGR_::Lista(w, prWhereEmp);
    w << ")";
  }
  w << " and g.BDREINF = FALSE and e.BDDATAOBRIGREINF <> '2016-01-01' and g.bdreferencia > 201806"
       " and g.bdreferencia > DEC_REFERENCIA(AAAAMM(e.BDDATAOBRIGREINF))"
       " and not (e.BDDATAOBRIGREINF between '2019-01-01' and '2019-03-31' and g.bdreferencia between 201901 and"
       " 201903) order by g.BDCODEMP, g.bdreferencia";
  TSQLMGRDoPool q;
  q->CommandText(w.Texto());
  for (q->First(); !q->Eof(); q->Next())
    FInconsistencia->Add_Informativo(
        "Empresa: " + q->FN("BDCODEMP").AsString() +
            " Conforme NT EFD-Contribuições nº 007, de 23 de maio de 2018,na escrituração da EFD relativa aos fatos "
            "geradores a partir de julho de 2018, não devem preencher o \"Registro 0145\", ficando assim "
            "desobrigadas de escriturar o Bloco P. ",
        "Bloco P", true);
}

// ---- the parts of blocks C and D the database produces -----------------------------------------

std::string TExportacaoSpedContribuicoesDBMGR::GetIdExecucao() const {
  return FExternalFile ? FExternalFile->FNomeArquivo : std::string();
}

void TExportacaoSpedContribuicoesDBMGR::ExportaBlocoCExternalFile(TDAOFactory& prSelecao, bool prSoExportar) {
  if (!FExternalFile->FExportado) {
    TDaoAgregado* wAgr = FBloco->DaoAgregado();
    const bool wSCP = uExportacaoSpedContribuicoesDBMGR_::ETrue(prSelecao, "BDISSCP");
    // The procedure numbers and sums the lines and keeps their rows in TEXPORTACAO_SPED; it hands
    // each line over as its values, in one pass over the period, and block C writes its text.
    TTextoSQL w("SELECT BDSEQ, BDREG, BDCODEMP, BDFAMILIA, N1, N2, N3, N4, N5, N6, N7, T1, T2, T3, T4, D1, D2, Q1,"
                " V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17, N8, T5"
                " FROM SP_EXPORTA_BLOCOC_CONTRIBUICOES(");
    w << FEmpAtu << ", ";
    TField* wPlano = wAgr->FDAOEmpresa && wAgr->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(FEmpAtu)})
                         ? wAgr->FDAOEmpresa->FindField("BDCODPLAPADRAOREF")
                         : nullptr;
    if (wPlano && !wPlano->IsNull()) w << wPlano->AsInteger();
    else w << "NULL";
    w << ", ";
    w.Data(DataIni()) << ", ";
    w.Data(DataFim()) << ", ";
    w.Literal(FExternalFile->FNomeArquivo) << ", ";
    w.Literal(UpperCase(Trim(prSelecao.FN("BDEXPORTAPORSCP").AsString())) == "TRUE" ? "TRUE" : "FALSE") << ", ";
    w.Literal(Marcado(FckExclusaoICMS) ? "TRUE" : "FALSE") << ", " << (wSCP ? FEmpAtu : 0) << ", ";
    w.Literal(Marcado(FckEXBCPISCOF) ? "TRUE" : "FALSE") << ")";
    TSQLMGRDoPool q;
    ++FEscritasExecucao;
    FBloco->BlocoC()->LeLinhasProcedimento(q->Conexao(), w.Texto());
    FLinhasCExecucao = FExternalFile->FNomeArquivo;
    FExternalFile->FExportado = true;
    SetRegC010ExternalFile(wSCP);
  }
  if (prSoExportar) return;
  GetInconsistenciasExternalFile();
  SetSearchBlocoSP();
  for (const auto& u : FBloco->BlocoC()->GetUnidadesFatorProcedimento())
    FBloco->Bloco0()->SetSearchUnMedida(u.CodEmp, u.Unidade, u.Descricao);
  // (every row the procedure keeps it also hands over: its lines are counted as they came, not
  // by reading the run's rows back)
  for (const auto& [wReg, wQtd] : FBloco->BlocoC()->GetLinhasPorRegistroProcedimento())
    FBloco->BlocoC()->GetContaRegistros()->SomaRegistro(wReg, false, wQtd);
  SetDeleteTableExportacao();
}

void TExportacaoSpedContribuicoesDBMGR::ExportaBlocoDExternalFile(TDAOFactory& prSelecao) {
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  const bool wSCP = uExportacaoSpedContribuicoesDBMGR_::ETrue(prSelecao, "BDISSCP");
  TField* wPlano = wAgr->FDAOEmpresa && wAgr->FDAOEmpresa->SearchKey("BDCODEMP", {Variant(FEmpAtu)})
                       ? wAgr->FDAOEmpresa->FindField("BDCODPLAPADRAOREF")
                       : nullptr;
  const bool wTemPlano = wPlano && !wPlano->IsNull();
  const int wCodPlano = wTemPlano ? wPlano->AsInteger() : 0;
  const int wEmpSCP = prSelecao.FN("BDCODEMPSCP").AsInteger();
  FLinhasD300.clear();
  int wLinhasD300 = 0;
  auto Chama = [&](int prEmpresa, int prParceiro, int prSCP) {
    TTextoSQL w("SELECT BDSEQ, BDCODEMP, N1, N2, B1, B2, T1, T2, T3, T4, D1, V1, V2, V3, V4, V5, V6, V7, V8"
                " FROM SP_EXPORTA_BLOCOD_CONTRIBUICOES(");
    w << prEmpresa << ", ";
    if (wTemPlano) w << wCodPlano;
    else w << "NULL";
    w << ", ";
    w.Data(DataIni()) << ", ";
    w.Data(DataFim()) << ", ";
    w.Literal(FExternalFile->FNomeArquivo) << ", ";
    w.Literal(UpperCase(Trim(prSelecao.FN("BDEXPORTAPORSCP").AsString())) == "TRUE" ? "TRUE" : "FALSE")
        << ", " << prParceiro << ", ";
    w.Literal(Marcado(FckExclusaoICMS) ? "TRUE" : "FALSE") << ", " << prSCP << ")";
    TSQLMGRDoPool q;
    ++FEscritasExecucao;
    // Each D300 comes as its values, in the procedure's order, and is written here.
    q->Conexao().PercorreSQL(w.Texto(), [&](const std::vector<Variant>& v) {
      namespace a = arquivo;
      const auto Q = &a::TValorCampo::QuatroCasas;
      auto Numero = [](const Variant& prValor) {
        return prValor.IsNull() ? a::TValorCampo() : a::TValorCampo(static_cast<long long>(prValor.AsInt64()));
      };
      std::string wModelo = std::to_string(v[2].AsInt64());
      if (wModelo.size() < 2) wModelo.insert(0, 2 - wModelo.size(), '0');
      const auto Texto = [](const Variant& prValor) { return prValor.IsNull() ? std::string() : prValor.AsString(); };
      ++wLinhasD300;
      FLinhasD300.emplace_back(v[1].AsInteger(), a::Linha(
          registros::cD300,
          {wModelo.substr(0, 2), a::Texto(Texto(v[6])), a::Texto(Texto(v[7])), Numero(v[4]), Numero(v[5]), Numero(v[3]),
           v[10].IsNull() ? a::TValorCampo() : a::TValorCampo(v[10].AsDateTime()), Q(v[11]), Q(v[12]), Texto(v[8]),
           Q(v[13]), Q(v[14]), Q(v[15]), Texto(v[9]), Q(v[16]), Q(v[17]), Q(v[18]), {}}));
    });
  };
  if (wSCP) {
    Chama(wEmpSCP, 0, FEmpAtu);
    Chama(FEmpAtu, wEmpSCP, FEmpAtu);
  } else {
    Chama(FEmpAtu, 0, 0);
  }
  SetRegD010ExternalFile(wSCP);
  SetSearchBlocoSP();
  // (each D300 the procedure keeps it hands over: the run's D rows are the lines counted above)
  if (wLinhasD300 > 0) FBloco->BlocoD()->GetContaRegistros()->SomaRegistro("D300", false, wLinhasD300);
}

// The D300 lines under their establishment's D010, in the order the procedure handed them over
// (its numbering). An SCP's file is filed under the CNPJ its 0140 declares (the company that keeps
// its documents), as its C010.
void TExportacaoSpedContribuicoesDBMGR::SetRegD010ExternalFile(bool prSCP) {
  if (FLinhasD300.empty()) return;
  std::vector<int> wEstabelecimentos;
  for (const auto& l : FLinhasD300) wEstabelecimentos.push_back(l.first);
  std::sort(wEstabelecimentos.begin(), wEstabelecimentos.end());
  wEstabelecimentos.erase(std::unique(wEstabelecimentos.begin(), wEstabelecimentos.end()), wEstabelecimentos.end());
  TTextoSQL w("select e.BDCODEMP, e.BDCNPJEMP from TEMPRESAS e where e.BDCODEMP in (");
  for (size_t k = 0; k < wEstabelecimentos.size(); ++k) {
    if (k) w << ", ";
    w << wEstabelecimentos[k];
  }
  w << ")";
  TSQLMGRDoPool q;
  q->CommandText(w.Texto());
  std::map<int, std::string> wCnpj;
  for (q->First(); !q->Eof(); q->Next()) wCnpj[q->FN("BDCODEMP").AsInteger()] = q->FN("BDCNPJEMP").AsString();
  for (auto& [wEst, wLinha] : FLinhasD300) {
    const auto c = wCnpj.find(wEst);
    if (c == wCnpj.end()) continue;
    TLista0140* w0140 = FBloco->Bloco0()->GetIndice0140(wEst);
    const std::string wDoCnpj = prSCP && w0140 ? w0140->CNPJ : c->second;
    FBloco->BlocoD()->GetIndiceD010(wDoCnpj, wEst)->Linhas_D300.push_back(std::move(wLinha));
  }
  FLinhasD300.clear();
}

// The establishments of the procedure's goods documents. A line names the company whose registries
// it cites (BDCODEMPPRO) when that is not its establishment: an SCP's lines kept by the ostensive
// company. That company's row gives the CNPJ (the SCP's file is filed under it), unless the lines
// are a branch's, which keeps its own; in a company's file, lines of an SCP the company keeps
// belong to the SCP's file.
void TExportacaoSpedContribuicoesDBMGR::SetRegC010ExternalFile(bool prSCP) {
  // (the pairs the procedure's C100 and C860 lines named as they came: a few, not a reading of the
  // run's rows)
  const auto& wPares = FBloco->BlocoC()->GetEstabelecimentosProcedimento();
  if (prSCP)
    if (TLista0140* w0140 = FBloco->Bloco0()->GetIndice0140(FEmpAtu)) FBloco->BlocoC()->SetCNPJUnico(w0140->CNPJ);
  if (wPares.empty()) return;
  TSQLMGRDoPool q;
  TTextoSQL w("select distinct e.BDCODMATRIZ, t.BDCODEMP, iif(");
  if (prSCP) w << "1 = 1";
  else w << "1 = 0";
  w << " or t.BDCODEMPPRO is null or t.BDCODEMPPRO = t.BDCODEMP or coalesce(e.BDCODMATRIZ, 0) in (0, e.BDCODEMP),"
       " e.BDCNPJEMP, o.BDCNPJEMP) BDCNPJEMP from (";
  bool wPrimeiro = true;
  for (const auto& [wEst, wEmpPro] : wPares) {
    if (!wPrimeiro) w << " union all ";
    wPrimeiro = false;
    w << "select cast(" << wEst << " as integer) BDCODEMP, cast(";
    if (wEmpPro) w << wEmpPro;
    else w << "null";
    w << " as integer) BDCODEMPPRO from RDB$DATABASE";
  }
  w << ") t join TEMPRESAS e on (e.BDCODEMP ="
       " coalesce(t.BDCODEMPPRO, t.BDCODEMP)) left join TEMPRESAS o on (o.BDCODEMP = t.BDCODEMP) where (t.BDCODEMP = "
    << FEmpAtu << " or e.BDCODMATRIZ = " << FEmpAtu << ")";
  if (!prSCP)
    w << " and not exists (select 1 from TEMPRESAS_SCP s where s.BDCODEMP = t.BDCODEMPPRO and s.BDCODEMPSCP ="
         " t.BDCODEMP)";
  w << " order by 1, 2";
  q->CommandText(w.Texto());
  for (q->First(); !q->Eof(); q->Next()) {
    const int wEst = q->FN("BDCODEMP").AsInteger();
    FBloco->BlocoC()->GetIndiceC010(q->FN("BDCNPJEMP").AsString(), wEst)->TemExternal = true;
    FBloco->Bloco0()->GetIndice0140(wEst);
  }
}

// What one reading of the run's codes gave, in the order it registered them.
struct TExportacaoSpedContribuicoesDBMGR::TCodigosLidos {
  struct TProduto {
    int CodEmp, CodProd, CodEmpPro;
    std::string CodSaida, Unidade, DescUnidade;
  };
  struct TTexto {
    int CodEmp;
    std::string Codigo, Texto;
  };
  struct TConta {
    std::string Credito, Ano, PlaPadrao, CreditoRef, PlaPadraoRef, Ctalon, Reg, Chave;
  };
  std::string Execucao;
  int Escritas = -1;
  std::vector<TProduto> Produtos;
  std::vector<std::pair<int, int>> Naturezas;
  std::vector<TTexto> Textos;
  std::vector<TConta> Contas;
};

// The products, natures and texts the run's rows keep, read from the table: the rows of a run
// whose block C lines this export did not receive.
void TExportacaoSpedContribuicoesDBMGR::LeCodigosDaTabela(TCodigosLidos& l) {
  LeProdutosDaTabela(l);
  TSQLMGRDoPool q;
  // Natures of operation.
  TTextoSQL w("select distinct t.BDCODEMP, t.BDCODNAT from TEXPORTACAO_SPED t where t.BDID = ");
  w.Literal(FExternalFile->FNomeArquivo);
  w << " and t.BDCODNAT is not null and t.BDCODEMP is not null order by 1, 2";
  q->CommandText(w.Texto());
  for (q->First(); !q->Eof(); q->Next())
    l.Naturezas.emplace_back(q->FN("BDCODEMP").AsInteger(), q->FN("BDCODNAT").AsInteger());
  LeTextosDaTabela(l);
}

// Products with their exit code and unit: the run's distinct products first, each then joined to its
// registry once (not once per line of the run).
void TExportacaoSpedContribuicoesDBMGR::LeProdutosDaTabela(TCodigosLidos& l) {
  TSQLMGRDoPool q;
  TTextoSQL w("select distinct t.BDCODEMP, t.BDCODPROD, trim(v.BDCODSAIDA) BDCODSAIDA, trim(u.BDAPEUNIMED) BDAPEUNIMED,"
              " u.BDDESCUNIMED, coalesce(t.BDCODEMPPRO, 0) BDCODEMPPRO from (select distinct x.BDCODEMP, x.BDCODPROD,"
              " x.BDCODEMPPRO from TEXPORTACAO_SPED x where x.BDID = ");
  w.Literal(FExternalFile->FNomeArquivo);
  w << " and x.BDCODPROD is not null and x.BDCODEMP is not null) t left join TCADPRO_VINC v on (v.BDCODEMP ="
       " coalesce(t.BDCODEMPPRO, t.BDCODEMP) and v.BDCODPROD = cast(t.BDCODPROD as varchar(60))) left join"
       " TUNIDADEMEDIDA u on (u.BDCODUNIMED = v.BDCODUNIMED) order by 1, 2";
  q->CommandText(w.Texto());
  l.Produtos.clear();
  for (q->First(); !q->Eof(); q->Next())
    l.Produtos.push_back({q->FN("BDCODEMP").AsInteger(), q->FN("BDCODPROD").AsInteger(), q->FN("BDCODEMPPRO").AsInteger(),
                          q->FN("BDCODSAIDA").AsString(), q->FN("BDAPEUNIMED").AsString(),
                          q->FN("BDDESCUNIMED").AsString()});
}

// Complementary texts.
void TExportacaoSpedContribuicoesDBMGR::LeTextosDaTabela(TCodigosLidos& l) {
  TSQLMGRDoPool q;
  TTextoSQL w("select distinct t.BDCODEMP, i.BDCODINFCOM, i.BDDESCINFCOM from TEXPORTACAO_SPED t join OKA_BASE_TCADINFCOM i"
              " on (i.BDORDEMINFCOM = t.BDORDEMINFCOM) where t.BDID = ");
  w.Literal(FExternalFile->FNomeArquivo);
  w << " and t.BDORDEMINFCOM is not null and t.BDCODEMP is not null order by 1, 2";
  q->CommandText(w.Texto());
  LeTextos(*q.Get(), l);
}

void TExportacaoSpedContribuicoesDBMGR::LeTextos(TDAOFactory& q, TCodigosLidos& l) {
  for (q.First(); !q.Eof(); q.Next())
    l.Textos.push_back({q.FN("BDCODEMP").AsInteger(), Trim(q.FN("BDCODINFCOM").AsString()), q.FN("BDDESCINFCOM").AsString()});
}

// The same codes from the block C lines as they came: the products and natures of the C170 lines
// (their rows keep what the lines name), and from the rows themselves, read by their numbers, the
// codes of the lines that do not name theirs (a C110's text, a C870's product and nature). The block
// D rows keep no code. Each product's registry is read once (the block C lines read most); the texts
// come from the engine in the order of its sort, as from the table.
void TExportacaoSpedContribuicoesDBMGR::LeCodigosDasLinhas(TCodigosLidos& l) {
  TBlocoC* c = FBloco->BlocoC();
  std::set<std::tuple<int, int, int>> wProdutos = c->GetProdutosProcedimento();
  std::set<std::pair<int, int>> wNaturezas = c->GetNaturezasProcedimento();
  std::set<std::pair<int, int>> wTextos;
  TSQLMGRDoPool q;
  uExportacaoSpedContribuicoesDBMGR_::PorFaixas(c->GetLinhasComCodigosGuardados(), [&](const TTextoSQL& prFaixas) {
    TTextoSQL w("select t.BDCODEMP, t.BDCODPROD, t.BDCODEMPPRO, t.BDCODNAT, t.BDORDEMINFCOM from TEXPORTACAO_SPED t"
                " where t.BDID = ");
    w.Literal(FExternalFile->FNomeArquivo);
    w << " and (" << prFaixas << ") and t.BDCODEMP is not null";
    q->CommandText(w.Texto());
    for (q->First(); !q->Eof(); q->Next()) {
      const int wEmp = q->FN("BDCODEMP").AsInteger();
      if (!q->FN("BDCODPROD").IsNull())
        wProdutos.emplace(wEmp, q->FN("BDCODPROD").AsInteger(),
                          q->FN("BDCODEMPPRO").IsNull() ? 0 : q->FN("BDCODEMPPRO").AsInteger());
      if (!q->FN("BDCODNAT").IsNull()) wNaturezas.emplace(wEmp, q->FN("BDCODNAT").AsInteger());
      if (!q->FN("BDORDEMINFCOM").IsNull()) wTextos.emplace(wEmp, q->FN("BDORDEMINFCOM").AsInteger());
    }
  });
  // (a product of one establishment named under two registries, an SCP's lines kept by two of its
  // companies, is ordered by the engine's distinct sort of the registries' columns: read from the table)
  const bool wDoisCadastros =
      std::adjacent_find(wProdutos.begin(), wProdutos.end(), [](const auto& a, const auto& b) {
        return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b);
      }) != wProdutos.end();
  if (wDoisCadastros) wProdutos.clear();
  TConexaoBanco& wConexao = q->Conexao();
  for (const auto& [wEmp, wProd, wEmpPro] : wProdutos) {
    const TBlocoC::TCadastroProduto& r = c->CadastroProduto(wConexao, wEmpPro ? wEmpPro : wEmp, wProd);
    l.Produtos.push_back({wEmp, wProd, wEmpPro, r.CodSaida, r.Unidade, r.DescUnidade});
  }
  if (wDoisCadastros) LeProdutosDaTabela(l);
  l.Naturezas.assign(wNaturezas.begin(), wNaturezas.end());
  if (wTextos.empty()) return;
  // (the texts' codes are ordered as the engine orders them: the pairs go to it, a few; a run whose
  // lines name more reads them from the table)
  constexpr size_t cPares = 100;
  if (wTextos.size() > cPares) {
    LeTextosDaTabela(l);
    return;
  }
  TTextoSQL w("select distinct t.BDCODEMP, i.BDCODINFCOM, i.BDDESCINFCOM from (");
  bool wPrimeiro = true;
  for (const auto& [wEmp, wOrdem] : wTextos) {
    if (!wPrimeiro) w << " union all ";
    wPrimeiro = false;
    w << "select cast(" << wEmp << " as integer) BDCODEMP, cast(" << wOrdem << " as integer) BDORDEMINFCOM from RDB$DATABASE";
  }
  w << ") t join OKA_BASE_TCADINFCOM i on (i.BDORDEMINFCOM = t.BDORDEMINFCOM) order by 1, 2";
  q->CommandText(w.Texto());
  LeTextos(*q.Get(), l);
}

void TExportacaoSpedContribuicoesDBMGR::SetSearchBlocoSP() {
  TBloco0* w0 = FBloco->Bloco0();
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  const std::string& wId = FExternalFile->FNomeArquivo;
  TSQLMGRDoPool q;
  auto Abre = [&](TTextoSQL::TTrecho prInicio, TTextoSQL::TTrecho prFim) {
    TTextoSQL w(prInicio);
    w.Literal(wId);
    w << prFim;
    q->CommandText(w.Texto());
  };
  const bool wGuardados = FCodigosLidos && FCodigosLidos->Execucao == wId && FCodigosLidos->Escritas == FEscritasExecucao;
  if (!wGuardados) {
    auto l = std::make_shared<TCodigosLidos>();
    l->Execucao = wId;
    if (FLinhasCExecucao == wId) LeCodigosDasLinhas(*l);
    else LeCodigosDaTabela(*l);
    // Accounts (0500), per account and chart: those of the procedure's lines as they came (only the
    // block C lines keep an account), else the grouping of the run's rows.
    if (FLinhasCExecucao == wId) {
      for (auto& c : FBloco->BlocoC()->GetContasProcedimento())
        l->Contas.push_back({std::move(c.Conta), std::to_string(c.Ano), std::to_string(c.Plano), "", "",
                             std::move(c.Ctalon), std::move(c.Reg), std::move(c.Chave)});
    } else {
      Abre("select t.BDCREDITO, t.BDCODPLAPADRAO, min(t.BDANOCREDITO) BDANOCREDITO, min(t.BDCREDITOREF) BDCREDITOREF,"
           " min(t.BDCREDITOPLAPADRAOREF) BDCREDITOPLAPADRAOREF, min(t.BDCTALON) BDCTALON, min(t.BDREG) BDREG,"
           " min(t.BDCHAVE) BDCHAVE from TEXPORTACAO_SPED t where t.BDID = ",
           " and t.BDCREDITO is not null and t.BDANOCREDITO is not null and t.BDCODPLAPADRAO is not null"
           " group by t.BDCREDITO, t.BDCODPLAPADRAO");
      for (q->First(); !q->Eof(); q->Next())
        l->Contas.push_back({q->FN("BDCREDITO").AsString(), q->FN("BDANOCREDITO").AsString(),
                             q->FN("BDCODPLAPADRAO").AsString(), q->FN("BDCREDITOREF").AsString(),
                             q->FN("BDCREDITOPLAPADRAOREF").AsString(), q->FN("BDCTALON").AsString(),
                             Trim(q->FN("BDREG").AsString()), q->FN("BDCHAVE").AsString()});
    }
    l->Escritas = FEscritasExecucao;
    FCodigosLidos = std::move(l);
  }
  const TCodigosLidos& l = *FCodigosLidos;
  for (const auto& p : l.Produtos)
    w0->SetSearchProduto(p.CodEmp, p.CodProd, p.CodSaida, p.Unidade, p.DescUnidade, p.CodEmpPro);
  for (const auto& n : l.Naturezas) w0->SetSearchCFOP(n.first, n.second);
  for (const auto& t : l.Textos) w0->SetSearchInfComplementar(t.CodEmp, t.Codigo, t.Texto);
  for (const auto& c : l.Contas)
    w0->fGuardaCODCTA(c.Credito, c.Ano, c.PlaPadrao, c.CreditoRef, c.PlaPadraoRef, c.Ctalon, c.Reg, c.Chave, "");
  // Participants, as they stood at the start month: the ones the procedure's C100 lines named (the
  // only lines of the run that name one), each read once, and registered per establishment in the
  // order of the establishment and the participant's code.
  const auto& wPares = FBloco->BlocoC()->GetParticipantesProcedimento();
  if (wPares.empty()) return;
  std::vector<int> wCodigos;
  for (const auto& p : wPares) wCodigos.push_back(p.second);
  std::sort(wCodigos.begin(), wCodigos.end());
  wCodigos.erase(std::unique(wCodigos.begin(), wCodigos.end()), wCodigos.end());
  TTextoSQL w("select ter.BDCODTER, ter.BDNOMETER, ter.BDCGCTER, ter.BDIETER, ter.BDCODCID, ter.BDINSCSUFRAMATER,"
              " ter.BDLOGRTER, ter.BDENDTER, ter.BDNUMTER, ter.BDCOMPTER, ter.BDBAITER, p.BDCODSPED, p.BDCODPAIS as"
              " BDCODPAISTER, uf.BDSIGLAUF from ");
  wAgr->GetSQLTerceiros(w);
  w << " ter left join TCIDADE c on (c.BDCODCID = ter.BDCODCID) left join TUF uf on (uf.BDCODUF = c.BDCODUF) left"
       " join TPAIS p on (p.BDCODPAIS = ter.BDCODPAIS) where ";
  // (an IN list holds at most 1,500 values)
  constexpr size_t cPorLista = 1000;
  for (size_t k = 0; k < wCodigos.size(); ++k) {
    if (k == 0) w << "ter.BDCODTER in (";
    else if (k % cPorLista == 0) w << ") or ter.BDCODTER in (";
    else w << ", ";
    w << wCodigos[k];
  }
  w << ") order by 1";
  // (a manager of its own: the search by code orders its rows, and a pooled one would keep that
  // order for its next user)
  std::unique_ptr<TSQLMGR> t(TSQLMGR::CreateMgr(nullptr));
  t->CommandText(w.Texto());
  for (const auto& [wEst, wTer] : wPares)
    if (t->SearchKey("BDCODTER", {Variant(wTer)}))
      w0->SetSearchParticipante(wEst, *t, wAgr->GetCidadeIBGE(t->FN("BDCODCID").AsInteger(), false));
}

void TExportacaoSpedContribuicoesDBMGR::GetInconsistenciasExternalFile() {
  if (FStatus) FStatus->setSecondaryStatusLabel("Buscando inconsistências geradas, aguarde...");
  TSQLMGRDoPool q;
  TTextoSQL w("select first ");
  w << std::max(FExternalFile->FQtdInconsistencia, 0)
    << " e.BDSEQ, e.BDMOVIMENTO, e.BDCHAVE, e.BDORDEM, e.BDORDEMAUX, e.BDCODPROD, trim(e.BDREG) BDREG, i.BDDESC"
       " from TEXPORTACAO_SPED_INCO e left join TINCONSISTENCIAS_SPED i on (i.BDCODIGO = e.BDCODINCO) where"
       " e.BDID = ";
  w.Literal(FExternalFile->FNomeArquivo);
  w << " order by e.BDCHAVE, e.BDORDEM, e.BDORDEMAUX, e.BDSEQ";
  q->CommandText(w.Texto());
  for (q->First(); !q->Eof(); q->Next()) {
    const std::string wReg = q->FN("BDREG").AsString();
    const std::string wTipo = q->FN("BDMOVIMENTO").AsInteger() == 0 ? "entrada" : "saída";
    const std::string wGrupo = wReg == "C170"   ? "Registro C170 - Item da nota fiscal de " + wTipo
                               : wReg == "C100" ? std::string("Registro C100 - Nota fiscal")
                                                : std::string();
    FInconsistencia->Add_Informativo(TExportacaoSpedDBMGR::TextoProblemaProcedimento(*q.Get()), wGrupo, true);
  }
  TTextoSQL d("delete from TEXPORTACAO_SPED_INCO where BDID = ");
  d.Literal(FExternalFile->FNomeArquivo);
  q->CommandText(d.Texto(), eaExecute);
}

void TExportacaoSpedContribuicoesDBMGR::SetDeleteTableExportacao() {
  FCodigosLidos.reset();
  if (!FExternalFile || FExternalFile->FNomeArquivo.empty()) return;
  const std::pair<std::string, int> wEstado{FExternalFile->FNomeArquivo, FEscritasExecucao};
  if (FRemovidas == wEstado) return;
  TSQLMGRDoPool q;
  for (const char* wTabela : {"TEXPORTACAO_SPED", "TEXPORTACAO_SPED_INCO"}) {
    TTextoSQL w("delete from ");
    w.Identificador(wTabela) << " where BDID = ";
    w.Literal(FExternalFile->FNomeArquivo);
    q->CommandText(w.Texto(), eaExecute);
  }
  FRemovidas = wEstado;
}

void TExportacaoSpedContribuicoesDBMGR::LimparDadosDLL() {
  TSQLMGRDoPool q;
  q->CommandText("SELECT FREEANDNIL_C800(0) FROM RDB$DATABASE");
}

void TExportacaoSpedContribuicoesDBMGR::ExportaEntradasSaidas(TDAOFactory& prSelecao) {
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  const bool wSCP = uExportacaoSpedContribuicoesDBMGR_::ETrue(prSelecao, "BDISSCP");
  for (int wCodigo : FFilterEmp) {
    const int wDocs = wSCP ? prSelecao.FN("BDCODEMPSCP").AsInteger() : wCodigo;
    Rotulo("Exportando bloco C da empresa : " + IntToStr(wCodigo) + ", aguarde ...");
    FStatus->ProcessMessages();
    // The walk only moves forward, a document at a time: the rows come as it reaches them.
    wAgr->SetDAOLancamentoEntrada(wDocs, true);
    wAgr->FDaoLanBlocoCPadrao = wAgr->FDaoLanBlocoCEnt;
    RoteiaDocumentos(wDocs, false);
    Rotulo("Exportando saídas da empresa : " + IntToStr(wCodigo) + ", aguarde ...");
    FStatus->ProcessMessages();
    wAgr->SetDAOLancamentoSaida(wDocs, true);
    wAgr->FDaoLanBlocoCPadrao = wAgr->FDaoLanBlocoCSai;
    FBloco->BlocoC()->SetDadosBlocoM();
    RoteiaDocumentos(wDocs, true);
    if (wSCP) break;  // an SCP's documents are kept under its own code only
  }
  wAgr->FDaoLanBlocoCPadrao = nullptr;
  wAgr->LimpaDaoEmpEntSai();
}

void TExportacaoSpedContribuicoesDBMGR::SetM400_M800_BlocoC() {
  TBlocoM* wM = FBloco->BlocoM();
  if (!wM) return;
  TDAOFactory& q = *FBloco->DaoAgregado()->SetDAOReceitaCFeSAT();
  for (q.First(); !q.Eof(); q.Next()) {
    const std::string wCst = q.FN("BDCST").AsString();
    const std::string wNat = q.FN("BDNATREC").IsNull() ? std::string() : q.FN("BDNATREC").AsString();
    if (q.FN("BDTIPO").AsInteger() == 1)
      wM->SetDadosM400(wCst, wNat, q.FN("BDALIQ").AsCurrency(), q.FN("BDVLRITEM").AsCurrency());
    else
      wM->SetDadosM800(wCst, wNat, q.FN("BDALIQ").AsCurrency(), q.FN("BDVLRITEM").AsCurrency());
  }
}

void TExportacaoSpedContribuicoesDBMGR::SetReg1010_1020_BlocoC() {
  TBloco1* w1 = FBloco->Bloco1();
  TDAOFactory& q = *FBloco->DaoAgregado()->SetDAOProcessosReferenciados();
  for (q.First(); !q.Eof(); q.Next()) {
    // One register per process number, with the values of its last row (the rows of one number
    // come in the order the processes were registered).
    const int wOrigem = q.FN("BDORDEMINDORIG").AsInteger();
    const std::string wChave = "C|" + Trim(q.FN("BDNUMPROC").AsString());
    if (wOrigem == 1)
      w1->SetReg1010(q, wChave, true);
    else if (wOrigem == 2)
      w1->SetReg1020(q, wChave, true);
  }
}

void TExportacaoSpedContribuicoesDBMGR::ExportaReducaoZ() {
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  Rotulo("Exportando reduções Z, aguarde ...");
  FStatus->ProcessMessages();
  // One pass forward, each row on its own: a period's product groups are not held at once.
  wAgr->SetDAOLancamentoRedZ(true);
  TDAOFactory& d = *wAgr->FDaoReducaoZ;
  const bool wIs0900 = Marcado(FckCompRecPer);
  int wLidas = 0;
  for (d.First(); !d.Eof(); d.Next()) {
    if (++wLidas % 1000 == 1) FStatus->ProcessMessages();
    if (d.FN("BDCODMATRIZ").AsInteger() != FEmpAtu) continue;
    if (d.FN("BD2E").AsInteger() == 1)
      FBloco->BlocoD()->SetDadosD350();
    else
      FBloco->BlocoC()->SetDadosC400(wIs0900);
  }
}

void TExportacaoSpedContribuicoesDBMGR::ExportaServicos() {
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  Rotulo("Exportando serviços (Bloco A), aguarde ...");
  FStatus->ProcessMessages();
  wAgr->SetDAOLancamentoServico();
  TDAOFactory& d = *wAgr->FDaoLanBlocoA;
  TBlocoA* wA = FBloco->BlocoA();
  wA->FEmpMatriz = -1;
  wA->FImprimirA010 = true;
  int wLidas = 0;
  for (d.First(); !d.Eof();) {
    if (++wLidas % 1000 == 1) FStatus->ProcessMessages();
    const int wEmp = d.FN("BDCODEMP").AsInteger();
    if (wEmp != wA->FEmpMatriz) wA->FImprimirA010 = true;
    wA->GetRegA100(Marcado(FckCompRecPer));
  }
  wAgr->LimpaDaoEmpSer();
}

void TExportacaoSpedContribuicoesDBMGR::RoteiaDocumentos(int prCodigo, bool prSaida) {
  TDaoAgregado* wAgr = FBloco->DaoAgregado();
  TDAOFactory& d = *wAgr->FDaoLanBlocoCPadrao;
  TBlocoC* wC = FBloco->BlocoC();
  int wLidas = 0;
  d.First();
  while (!d.Eof() && d.FN("BDCODEMP").AsInteger() != prCodigo) d.Next();
  while (!d.Eof() && d.FN("BDCODEMP").AsInteger() == prCodigo) {
    if (++wLidas % 1000 == 1) FStatus->ProcessMessages();
    const int wRecNo = d.GetRecNo();
    wAgr->FTemProduto = false;
    const int wModelo = d.FN("BDMODELO").AsInteger();
    const std::string wNat = d.FN("BDCODNAT").AsString();
    const bool wEnergia = !prSaida && wModelo == 55 && (wNat.rfind("125", 0) == 0 || wNat.rfind("225", 0) == 0) &&
                          d.FN("BDVLRTOTPISPROD").AsCurrency() > Currency() &&
                          d.FN("BDVLRTOTCOFINSPROD").AsCurrency() > Currency();
    const bool wTransporte = wModelo == 7 || wModelo == 8 || wModelo == 9 || wModelo == 10 || wModelo == 11 ||
                             wModelo == 26 || wModelo == 27 || wModelo == 57 || wModelo == 63 || wModelo == 67 ||
                             wModelo == 800;
    // The other consumer documents (2D, 59: the database's) and the readings have writers of their
    // own; their rows are stepped over here.
    const bool wUtilidade = wModelo == 6 || wModelo == 28 || wModelo == 29 || wModelo == 66;
    if (wModelo == 2 && prSaida)
      wC->SetDadosC380(Marcado(FckCompRecPer));
    else if (wModelo == 2)
      wC->SetDadosC395(Marcado(FckEXBCPISCOF));
    else if (wEnergia || (wUtilidade && !prSaida))
      wC->SetDadosC500();
    else if (wUtilidade)
      wC->SetDadosC600(Marcado(FckCompRecPer));
    else if (wModelo == 1 || wModelo == 4 || wModelo == 55 || wModelo == 100 || wModelo == 65)
      wC->SetDadosC100(wModelo == 65);
    else if (wTransporte && !prSaida)
      FBloco->BlocoD()->SetDadosD100Ent();
    else if (wTransporte)
      FBloco->BlocoD()->SetDadosSai(Marcado(FckCompRecPer));
    else if ((wModelo == 21 || wModelo == 22 || wModelo == 62) && !prSaida)
      FBloco->BlocoD()->SetDadosD500Ent();
    else if (wModelo == 21 || wModelo == 22 || wModelo == 62)
      FBloco->BlocoD()->SetDadosD600Sai(Marcado(FckCompRecPer), Marcado(FckExclusaoICMS));
    if (!d.Eof() && d.GetRecNo() == wRecNo && !wAgr->FTemProduto) d.Next();
  }
}

}  // namespace escrita::contribuicoes
